#include "ui/search_fold.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "db/ascii.h"
#include "db/case_fold.h"
#include "db/utf8.h"

namespace ui {

namespace {

// Half-width katakana U+FF61 … U+FF9F and the full-width characters they stand for.
constexpr char32_t kHalfWidthFirst = 0xFF61;
constexpr std::array<char16_t, 0xFF9F - 0xFF61 + 1> kFullWidthOf{
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};
constexpr char32_t kHalfVoiced = 0xFF9E, kHalfSemiVoiced = 0xFF9F;
constexpr char32_t kCombiningVoiced = 0x3099, kCombiningSemiVoiced = 0x309A;

// The kana with a voiced form one code point above it (カ → ガ … ホ → ボ).
bool takesVoicedMark(char32_t kana) {
  if (kana >= 0x30AB && kana <= 0x30C2) return (kana - 0x30AB) % 2 == 0;  // カ … ヂ
  if (kana >= 0x30C4 && kana <= 0x30C8) return (kana - 0x30C4) % 2 == 0;  // ツ テ ト
  if (kana >= 0x30CF && kana <= 0x30DB) return (kana - 0x30CF) % 3 == 0;  // ハ ヒ フ ヘ ホ
  return false;
}
bool takesSemiVoicedMark(char32_t kana) {
  return kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
}

// A byte that begins no sequence stands for itself, outside the code points.
constexpr char32_t kRawByte = 0x110000;

// The next code point of utf8 from i, moving i past it; a byte that begins no
// well-formed character reads as kRawByte + the byte, so that no text is refused
// or changed.
char32_t nextCodePoint(std::string_view utf8, size_t& i) {
  const db::utf8::Character character = db::utf8::characterAt(utf8, i);
  if (character.length == 0) return kRawByte + static_cast<unsigned char>(utf8[i++]);
  i += character.length;
  return character.codePoint;
}

void appendCodePoint(std::string& out, char32_t cp) {
  if (cp >= kRawByte) {
    out += static_cast<char>(cp - kRawByte);
  } else {
    db::utf8::append(out, cp);
  }
}

// Japanese text has no letter case: kana, CJK signs and ideographs, and the
// half-width and full-width forms that are not letters (those became ASCII).
bool hasNoLetterCase(char32_t cp) {
  return (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

}  // namespace

std::string foldForSearch(std::string_view utf8) {
  if (db::isAscii(utf8)) return db::foldCase(utf8);
  // Widths first, then case: a full-width capital becomes ASCII and is lowered with the rest.
  std::string wide;
  wide.reserve(utf8.size());
  char32_t last = 0;  // the last character, which a mark may still join
  bool haveLast = false;
  bool otherScripts = false;  // a character that letter case may change, beyond ASCII
  auto flush = [&] {
    if (haveLast) appendCodePoint(wide, last);
    haveLast = false;
  };
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = nextCodePoint(utf8, i);
    if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;  // ！ … ～ to ! … ~
    if (cp == 0x3000) cp = U' ';
    const bool voiced = cp == kHalfVoiced || cp == kCombiningVoiced;
    const bool semiVoiced = cp == kHalfSemiVoiced || cp == kCombiningSemiVoiced;
    if (haveLast && voiced && (takesVoicedMark(last) || last == 0x30A6)) {
      last = last == 0x30A6 ? char32_t{0x30F4} : last + 1;  // ウ゛ is ヴ
      flush();
      continue;
    }
    if (haveLast && semiVoiced && takesSemiVoicedMark(last)) {
      last += 2;
      flush();
      continue;
    }
    flush();
    if (cp >= kHalfWidthFirst && cp <= kHalfSemiVoiced) cp = kFullWidthOf[cp - kHalfWidthFirst];
    if (cp >= 0x80 && !hasNoLetterCase(cp)) otherScripts = true;
    last = cp;
    haveLast = true;
  }
  flush();
  if (otherScripts) return db::foldCase(wide);
  for (char& c : wide)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return wide;
}

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighs = 0x8080808080808080u;

uint64_t wordAt(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// 0x80 in each byte of v that is zero, and nothing elsewhere.
uint64_t zeroBytes(uint64_t v) {
  const uint64_t low7 = ~kHighs;
  return ~(((v & low7) + low7) | v | low7);
}

constexpr auto kLower = [] {
  std::array<unsigned char, 256> lower{};
  for (int c = 0; c < 256; ++c)
    lower[static_cast<size_t>(c)] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower;
}();

bool foldedAt(std::string_view text, size_t at, std::string_view needle) {
  if (needle.size() > text.size() - at) return false;
  for (size_t k = 0; k < needle.size(); ++k)
    if (kLower[static_cast<unsigned char>(text[at + k])] != static_cast<unsigned char>(needle[k]))
      return false;
  return true;
}

}  // namespace

AsciiSearch searchAscii(std::string_view text, std::string_view foldedNeedle) {
  // Eight bytes at a time: a search asks this of every record.
  const char* const begin = text.data();
  const size_t size = text.size();
  const size_t words = size / 8 * 8;
  uint64_t high = 0;
  for (size_t at = 0; at < words; at += 8) high |= wordAt(begin + at);
  for (size_t at = words; at < size; ++at) high |= static_cast<unsigned char>(begin[at]);
  if (high & kHighs) return AsciiSearch::NotAscii;
  if (foldedNeedle.empty()) return AsciiSearch::Found;
  if (foldedNeedle.size() > size) return AsciiSearch::NotFound;

  // The places of the needle's first byte: a small letter also stands for its
  // capital, which differs from it by the bit 0x20 alone.
  const auto first = static_cast<unsigned char>(foldedNeedle.front());
  const bool letter = first >= 'a' && first <= 'z';
  const uint64_t caseBit = letter ? 0x20 * kOnes : 0;
  const uint64_t pattern = first * kOnes;
  for (size_t at = 0; at < words; at += 8) {
    for (uint64_t hits = zeroBytes((wordAt(begin + at) | caseBit) ^ pattern); hits != 0;
         hits &= hits - 1) {
      if (foldedAt(text, at + static_cast<size_t>(__builtin_ctzll(hits)) / 8, foldedNeedle))
        return AsciiSearch::Found;
    }
  }
  for (size_t at = words; at < size; ++at)
    if (foldedAt(text, at, foldedNeedle)) return AsciiSearch::Found;
  return AsciiSearch::NotFound;
}

}  // namespace ui
