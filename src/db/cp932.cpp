#include "db/cp932.h"

#include <iconv.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "db/ascii.h"
#include "db/cp932_table.h"
#include "db/error_number.h"
#include "db/utf8.h"

namespace db::cp932 {
namespace {

// One conversion descriptor per direction, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw FileError(kNotCodePage932,
                      std::string("this system's iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return cd_;
  }

 private:
  iconv_t cd_;
};

iconv_t decoder() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter.get();
}

iconv_t encoder() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter.get();
}

std::string hexByte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

std::string codePointName(uint32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

// base: where text starts in the whole that is being encoded.
std::string describeCharacterAt(std::string_view text, size_t pos, size_t base) {
  const utf8::Character character = utf8::characterAt(text, pos);
  if (character.length == 0) {
    return "the bytes at offset " + std::to_string(base + pos) + " are not UTF-8 text";
  }
  return "the character \"" + std::string(text.substr(pos, character.length)) + "\" (" +
         codePointName(character.codePoint) + ") at byte " + std::to_string(base + pos) +
         " has no code in code page 932";
}

// Characters that iconv encodes but that decode to another character: writing them
// would change the text. Found by converting every code point both ways.
bool isOneWay(uint32_t c) {
  switch (c) {
    case 0x00A2:  // ¢ -> 0x8191, read back as U+FFE0
    case 0x00A3:  // £ -> 0x8192, read back as U+FFE1
    case 0x00A5:  // ¥ -> 0x5C, read back as a backslash
    case 0x00AC:  // ¬ -> 0x81CA, read back as U+FFE2
    case 0x2014:  // — -> 0x815C, read back as U+2015
    case 0x2016:  // ‖ -> 0x8161, read back as U+2225
    case 0x203E:  // ‾ -> 0x7E, read back as a tilde
    case 0x2212:  // − -> 0x817C, read back as U+FF0D
    case 0x301C:  // 〜 -> 0x8160, read back as U+FF5E
      return true;
    default:
      return c >= 0xE0000 && c <= 0xE007F;  // tag characters, which iconv drops
  }
}

// Byte offset of the first one-way character or malformed sequence, or npos.
size_t findOneWay(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0xC2) {
      ++pos;
      continue;
    }
    const utf8::Character character = utf8::characterAt(text, pos);
    if (character.length == 0) return pos;  // not UTF-8: reported as such
    if (isOneWay(character.codePoint)) return pos;
    pos += character.length;
  }
  return std::string_view::npos;
}

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// An ASCII gap shorter than this between two non-ASCII runs goes through iconv
// with them: one call costs about as much as iconv converting 20 ASCII bytes.
constexpr size_t kMergeGap = 16;

// The end of the ASCII bytes from pos; they are the same in both encodings.
size_t asciiRunEnd(const char* p, size_t pos, size_t n) {
#ifdef __SSE2__
  while (pos + 16 <= n) {
    const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + pos)));
    if (high != 0) return pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    pos += 16;
  }
#endif
  while (pos + 8 <= n) {
    uint64_t word;
    std::memcpy(&word, p + pos, 8);
    if (word & kHighBits) break;
    pos += 8;
  }
  while (pos < n && static_cast<unsigned char>(p[pos]) < 0x80) ++pos;
  return pos;
}

// Bytes of the code page 932 character whose first byte is lead (at or above
// 0x80): two for a lead byte, one for half-width katakana and for bytes that
// start nothing (iconv refuses those).
size_t cp932Length(unsigned char lead) {
  return isLeadByte(lead) ? 2 : 1;
}

// A UTF-8 character is all bytes at or above 0x80, so a run needs no parsing.
size_t utf8Length(unsigned char) {
  return 1;
}

// The end of the non-ASCII run from pos, short ASCII gaps included; past n when
// the last character is cut off.
template <class CharLength>
size_t foreignRunEnd(const char* p, size_t pos, size_t n, CharLength charLength) {
  while (true) {
    while (pos < n && static_cast<unsigned char>(p[pos]) >= 0x80) {
      pos += charLength(static_cast<unsigned char>(p[pos]));
    }
    if (pos >= n) return pos;
    const size_t limit = std::min(n, pos + kMergeGap);
    size_t gap = pos;
    while (gap < limit && static_cast<unsigned char>(p[gap]) < 0x80) ++gap;
    if (gap == limit) return pos;
    pos = gap;  // another run follows closely
  }
}

// One iconv over in, written at out[used...]; out grows only if it was short.
// Returns the failing errno with its offset in in, or 0.
int convertRun(iconv_t cd, std::string_view in, std::string& out, size_t& used, size_t* failedAt) {
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  while (inLeft > 0) {
    char* outPtr = out.data() + used;
    size_t outLeft = out.size() - used;
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    used = static_cast<size_t>(outPtr - out.data());
    if (result != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) {
      *failedAt = static_cast<size_t>(inPtr - in.data());
      return errno;
    }
    out.resize(out.size() * 2 + 64);
  }
  return 0;
}

// Converts text in large blocks, appending at out[used...]: ASCII stretches are
// copied, everything between them goes to convert(run, out, used, failedAt), which
// returns an errno or 0. onForeign(run, offset) may refuse a run before it is
// converted. A character cut off at the end is left unconverted when incomplete is
// given (set to true), an error otherwise. Returns the failing errno with its
// offset in text, or 0.
template <class Convert, class CharLength, class OnForeign>
int convertText(Convert convert, std::string_view text, std::string& out, size_t& used,
                size_t* failedAt, CharLength charLength, OnForeign onForeign,
                bool* incomplete = nullptr) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t pos = 0;
  while (pos < n) {
    const size_t asciiEnd = asciiRunEnd(p, pos, n);
    if (used + (asciiEnd - pos) > out.size()) out.resize(used + (asciiEnd - pos) + out.size());
    std::memcpy(out.data() + used, p + pos, asciiEnd - pos);
    used += asciiEnd - pos;
    pos = asciiEnd;
    if (pos == n) break;
    size_t runEnd = foreignRunEnd(p, pos, n, charLength);
    bool cutOff = false;
    if (runEnd > n) {
      if (incomplete) cutOff = true;
      runEnd = incomplete ? n - 1 : n;
    }
    const std::string_view run = text.substr(pos, runEnd - pos);
    onForeign(run, pos);
    const int error = convert(run, out, used, failedAt);
    if (error != 0) {
      *failedAt += pos;
      return error;
    }
    if (cutOff) {
      *incomplete = true;
      break;
    }
    pos = runEnd;
  }
  return 0;
}

// The UTF-8 length of a two-byte character; three for bytes that are none, whose
// decoding fails anyway.
size_t twoByteLength(unsigned char lead, unsigned char trail) {
  const uint32_t character = twoByteCharacter(lead, trail);
  return character == 0 ? 3 : (character & 0xFF);
}

}  // namespace

void DecodedLength::add(std::string_view bytes) {
  const char* p = bytes.data();
  const size_t n = bytes.size();
  size_t pos = 0;
  if (hasLead_ && n > 0) {
    length_ += twoByteLength(lead_, static_cast<unsigned char>(p[0]));
    hasLead_ = false;
    pos = 1;
  }
  while (pos < n) {
    const size_t asciiEnd = asciiRunEnd(p, pos, n);
    length_ += asciiEnd - pos;
    pos = asciiEnd;
    while (pos < n && static_cast<unsigned char>(p[pos]) >= 0x80) {
      const auto byte = static_cast<unsigned char>(p[pos]);
      if (cp932Length(byte) == 1) {
        length_ += 3;  // half-width katakana
        ++pos;
      } else if (pos + 1 < n) {
        length_ += twoByteLength(byte, static_cast<unsigned char>(p[pos + 1]));
        pos += 2;
      } else {
        lead_ = byte;
        hasLead_ = true;
        ++pos;
      }
    }
  }
}

std::optional<TableDecoding> decodeByTable(std::string_view bytes, char* out, size_t room) {
  const char* p = bytes.data();
  const size_t n = bytes.size();
  size_t pos = 0;
  size_t at = 0;
  while (pos < n) {
    const size_t asciiEnd = asciiRunEnd(p, pos, n);
    if (asciiEnd - pos > room - at) return std::nullopt;
    std::memcpy(out + at, p + pos, asciiEnd - pos);
    at += asciiEnd - pos;
    pos = asciiEnd;
    while (pos < n && static_cast<unsigned char>(p[pos]) >= 0x80) {
      const auto lead = static_cast<unsigned char>(p[pos]);
      uint32_t character;
      if (cp932Length(lead) == 2) {
        if (pos + 1 == n) return TableDecoding{pos, at};  // its trail byte comes next
        character = twoByteCharacter(lead, static_cast<unsigned char>(p[pos + 1]));
        pos += 2;
      } else {
        character = oneByteCharacter(lead);
        ++pos;
      }
      const size_t length = character & 0xFF;
      if (character == 0 || length > room - at) return std::nullopt;
      for (size_t k = 0; k < length; ++k)
        out[at + k] = static_cast<char>(character >> (8 * (k + 1)));
      at += length;
    }
  }
  return TableDecoding{n, at};
}

std::optional<size_t> checkByTable(std::string_view bytes) {
  const char* p = bytes.data();
  const size_t n = bytes.size();
  size_t pos = 0;
  while (pos < n) {
    pos = asciiRunEnd(p, pos, n);
    while (pos < n && static_cast<unsigned char>(p[pos]) >= 0x80) {
      const auto lead = static_cast<unsigned char>(p[pos]);
      uint32_t character;
      if (cp932Length(lead) == 2) {
        if (pos + 1 == n) return pos;  // its trail byte comes next
        character = twoByteCharacter(lead, static_cast<unsigned char>(p[pos + 1]));
        pos += 2;
      } else {
        character = oneByteCharacter(lead);
        ++pos;
      }
      if (character == 0) return std::nullopt;
    }
  }
  return n;
}

void Decoder::append(std::string_view bytes) {
  if (bytes.empty()) return;
  if (hasPending_) {
    // The two-byte character that the last piece cut off.
    const char pair[2] = {pending_, bytes.front()};
    hasPending_ = false;
    --offset_;  // the lead byte was counted with the last piece
    convertPiece(std::string_view(pair, 2));
    bytes.remove_prefix(1);
  }
  convertPiece(bytes);
}

void Decoder::convertPiece(std::string_view bytes) {
  // Room for the longest result: each byte at or above 0x80 adds two (half-width
  // katakana takes three bytes, a two-byte code at most three).
  size_t high = 0;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    // The high bits moved down to one per byte, summed by a multiply.
    high += static_cast<size_t>((((word & kHighBits) >> 7) * 0x0101010101010101ull) >> 56);
  }
  for (; i < bytes.size(); ++i) high += static_cast<unsigned char>(bytes[i]) >> 7;
  size_t used = out_.size();
  out_.resize(used + bytes.size() + 2 * high + 16);
  // The table holds every character of the code page: the converter below sees
  // only bytes that are none, and says which.
  if (const auto done = decodeByTable(bytes, out_.data() + used, out_.size() - used)) {
    out_.resize(used + done->written);
    if (done->taken < bytes.size()) {
      pending_ = bytes.back();
      hasPending_ = true;
    }
    offset_ += bytes.size();
    return;
  }
  size_t failedAt = 0;
  bool incomplete = false;
  const auto convert = [](std::string_view run, std::string& out, size_t& at, size_t* failed) {
    return convertRun(decoder(), run, out, at, failed);
  };
  const int error = convertText(
      convert, bytes, out_, used, &failedAt, cp932Length, [](std::string_view, size_t) {},
      &incomplete);
  out_.resize(used);
  if (error != 0) fail(error, bytes, failedAt);
  if (incomplete) {
    pending_ = bytes.back();
    hasPending_ = true;
  }
  offset_ += bytes.size();
}

void Decoder::fail(int error, std::string_view bytes, size_t at) const {
  const size_t offset = offset_ + at;
  if (error == EILSEQ) {
    // The byte, with its trail byte when it is a lead byte.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::string shown = hexByte(lead);
    if (cp932Length(lead) == 2 && at + 1 < bytes.size()) {
      shown += " " + hexByte(static_cast<unsigned char>(bytes[at + 1]));
    }
    throw FileError(kNotCodePage932,
                    "the bytes " + shown + " at offset " + std::to_string(offset) +
                        " are not code page 932 text",
                    offset);
  }
  if (error == EINVAL) {
    throw FileError(kNotCodePage932,
                    "the text ends inside a two-byte character at offset " + std::to_string(offset),
                    offset);
  }
  throw FileError(kNotCodePage932, std::string("conversion failed: ") + std::strerror(error));
}

void Decoder::finish() {
  if (hasPending_) {
    throw FileError(
        kNotCodePage932,
        "the text ends inside a two-byte character at offset " + std::to_string(offset_ - 1),
        offset_ - 1);
  }
}

std::string decode(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  Decoder decoder(text);
  decoder.append(bytes);
  decoder.finish();
  return text;
}

std::string decode(std::string&& bytes) {
  if (isAscii(bytes)) return std::move(bytes);
  return decode(std::string_view(bytes));
}

void Encoder::append(std::string_view utf8) {
  // UTF-8 never grows in code page 932: two- and three-byte characters take at
  // most two bytes, four-byte ones have no code.
  size_t used = out_.size();
  out_.resize(used + utf8.size());
  size_t failedAt = 0;
  const auto convert = [](std::string_view run, std::string& out, size_t& at, size_t* failed) {
    return convertRun(encoder(), run, out, at, failed);
  };
  const int error = convertText(
      convert, utf8, out_, used, &failedAt, utf8Length, [&](std::string_view run, size_t at) {
        const size_t oneWay = findOneWay(run);
        if (oneWay != std::string_view::npos) {
          throw FileError(kNotEncodable, describeCharacterAt(utf8, at + oneWay, offset_));
        }
      });
  out_.resize(used);
  if (error == EILSEQ || error == EINVAL) {
    throw FileError(kNotEncodable, describeCharacterAt(utf8, failedAt, offset_));
  }
  if (error != 0) {
    throw FileError(kNotEncodable, std::string("conversion failed: ") + std::strerror(error));
  }
  offset_ += utf8.size();
}

std::string encode(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  Encoder(bytes).append(utf8);
  return bytes;
}

bool canEncode(std::string_view utf8) {
  if (isAscii(utf8)) return true;  // the same bytes in both encodings
  try {
    // The round trip settles it even for a character the one-way list misses.
    return decode(encode(utf8)) == utf8;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace db::cp932
