#pragma once
// The one reading of UTF-8, the program's own text: what a well-formed character
// is (RFC 3629: the shortest form, no surrogate, nothing past U+10FFFF), for all
// code that walks, checks or names the characters of a text. A byte that begins
// no well-formed character is reported as such; each caller says what it makes of
// it (a failure, a byte of its own).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace db::utf8 {

struct Character {
  char32_t codePoint = 0;
  size_t length = 0;  // its bytes; 0 when no well-formed character begins there
};

// The character that begins at text[at] (at < text.size()).
inline Character characterAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // shorter forms are overlong
    if (lead == 0xED) high = 0x9F;  // ED A0 … is a surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return {};
  }
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return {};
  char32_t codePoint = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if (i >= 2 && (byte(i) & 0xC0) != 0x80) return {};
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  return {codePoint, length};
}

// The bytes of the well-formed character that begins at text[at], or 0.
inline size_t characterLength(std::string_view text, size_t at) {
  return characterAt(text, at).length;
}

// Whether the whole text is well-formed UTF-8.
bool isWellFormed(std::string_view text);

// Whether byte continues a character (10xxxxxx) rather than begins one.
constexpr bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Appends the UTF-8 form of codePoint (at most U+10FFFF).
void append(std::string& out, char32_t codePoint);

}  // namespace db::utf8
