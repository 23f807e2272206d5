// Code page 932 conversion: Microsoft's mapping through glibc's "CP932", strict both ways.
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

#include "db/cp932.h"
#include "db/error_number.h"
#include "db/utf8.h"

namespace {

using db::FileError;

std::string utf8(char32_t c) {
  std::string s;
  db::utf8::append(s, c);
  return s;
}

struct Mapping {
  const char* bytes;
  char32_t codePoint;
  const char* why;
};

TEST(Cp932, DecodesWithMicrosoftsTable) {
  const Mapping cases[] = {
      {"\x81\x60", 0xFF5E, "wave dash is U+FF5E, not SHIFT_JIS's U+301C"},
      {"\x87\x40", 0x2460, "NEC special: circled digit one"},
      {"\x87\x90", 0x2252, "NEC row 13 duplicate of 0x81E0"},
      {"\xED\x40", 0x7E8A, "NEC-selected IBM extension"},
      {"\xFA\x40", 0x2170, "IBM extension: small roman numeral one"},
      {"\x81\x5C", 0x2015, "horizontal bar"},
      {"\x81\x7C", 0xFF0D, "full-width hyphen-minus"},
      {"\x5C", 0x5C, "0x5C stays a backslash"},
      {"\x7E", 0x7E, "0x7E stays a tilde"},
      {"\xB1", 0xFF71, "half-width katakana"},
      {"\x82\xA0", 0x3042, "hiragana a"},
      {"\xF0\x40", 0xE000, "user-defined area"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(db::cp932::decode(std::string_view(c.bytes)), utf8(c.codePoint));
  }
}

struct BadBytes {
  std::string bytes;
  const char* expectedInMessage;
};

TEST(Cp932, RefusesBytesThatAreNotCodePage932) {
  const BadBytes cases[] = {
      {"ab\x80", "offset 2"},            // 0x80 is unassigned
      {"\xA0", "offset 0"},              // so is 0xA0
      {"a,\xFD\x40", "offset 2"},        // and 0xFD to 0xFF
      {"\x82\xA0\x85\x40", "offset 2"},  // a lead byte with an unassigned trail
      {"\x81\x20", "0x81 0x20"},         // a lead byte with an ASCII byte after it
      {"abc\x82", "offset 3"},           // the text ends inside a character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedInMessage);
    try {
      db::cp932::decode(c.bytes);
      ADD_FAILURE() << "decoded";
    } catch (const FileError& error) {
      EXPECT_EQ(error.number(), db::kNotCodePage932);
      EXPECT_NE(std::string(error.what()).find(c.expectedInMessage), std::string::npos)
          << error.what();
    }
  }
}

// Files are decoded piece by piece; wherever the pieces break, the text and the
// failure, with its offset, are those of decoding the bytes whole.
TEST(Cp932, DecodingInPiecesMatchesDecodingWhole) {
  const char* const parts[] = {"a",    ",",    "\x81\x60", "\x87\x40", "\xB1", "\x83\x5C",
                               "\x82",  // a lead byte alone: bad unless a trail follows
                               "\x80", "\xFD", "\r\n"};
  uint64_t seed = 99;
  auto random = [&seed](uint64_t n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return (seed >> 33) % n;
  };
  auto outcome = [](auto decodeAll) {
    try {
      return decodeAll();
    } catch (const FileError& error) {
      return "error " + std::to_string(error.number()) + ": " + error.what();
    }
  };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const uint64_t length = random(30);
    for (uint64_t i = 0; i < length; ++i) bytes += parts[random(std::size(parts))];
    const std::string whole = outcome([&] { return db::cp932::decode(bytes); });
    const std::string pieces = outcome([&] {
      std::string text;
      db::cp932::Decoder decoder(text);
      for (size_t at = 0; at < bytes.size();) {
        const size_t step = 1 + random(5);
        decoder.append(std::string_view(bytes).substr(at, step));
        at += step;
      }
      decoder.finish();
      return text;
    });
    ASSERT_EQ(pieces, whole) << testing::PrintToString(bytes);
  }
}

TEST(Cp932, AsciiPassesThroughAndKeepsItsBuffer) {
  std::string text(100000, 'a');
  text += ",\r\n\t\x01";
  const char* buffer = text.data();
  const std::string copy = text;
  std::string decoded = db::cp932::decode(std::move(text));
  EXPECT_EQ(decoded, copy);
  EXPECT_EQ(decoded.data(), buffer);  // no copy for plain ASCII
  EXPECT_EQ(db::cp932::encode(copy), copy);
}

TEST(Cp932, EncodesJapaneseText) {
  const std::string text = "青いモチモチ～①,ｱｲ,漢字\\~";
  EXPECT_EQ(db::cp932::encode(text),
            "\x90\xC2\x82\xA2\x83\x82\x83\x60\x83\x82\x83\x60\x81\x60\x87\x40,\xB1\xB2,"
            "\x8A\xBF\x8E\x9A\\~");
  EXPECT_TRUE(db::cp932::canEncode(text));
}

TEST(Cp932, RefusesCharactersWithoutACodeOfTheirOwn) {
  const char32_t cases[] = {
      0x20AC,   // € has no code in code page 932
      0x1F600,  // an emoji
      0x00E9,   // é
      0x301C,   // 〜 would be written as 0x8160 and read back as ～
      0x2212,   // − would come back as U+FF0D
      0x00A5,   // ¥ would come back as a backslash
      0x203E,   // ‾ would come back as a tilde
      0x00A2,   // ¢ would come back as U+FFE0
      0x2014,   // — would come back as U+2015
      0xE0041,  // a tag character, which iconv would drop
  };
  for (char32_t c : cases) {
    const std::string text = "ab" + utf8(c) + "cd";
    SCOPED_TRACE(text);
    EXPECT_FALSE(db::cp932::canEncode(text));
    try {
      db::cp932::encode(text);
      ADD_FAILURE() << "encoded";
    } catch (const FileError& error) {
      EXPECT_EQ(error.number(), db::kNotEncodable);
      EXPECT_NE(std::string(error.what()).find(utf8(c)), std::string::npos) << error.what();
    }
  }
}

TEST(Cp932, RefusesTextThatIsNotUtf8) {
  EXPECT_FALSE(db::cp932::canEncode("ab\xFF"));
  EXPECT_THROW(db::cp932::encode("ポ\xE3\x83"), FileError);
}

// Every character encode() accepts reads back as itself: nothing is ever
// written that would load as a different text.
TEST(Cp932, EveryEncodedCharacterReadsBackAsItself) {
  int accepted = 0;
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string text = utf8(c);
    std::string bytes;
    try {
      bytes = db::cp932::encode(text);
    } catch (const FileError&) {
      continue;
    }
    ++accepted;
    ASSERT_EQ(db::cp932::decode(bytes), text) << "U+" << std::hex << static_cast<uint32_t>(c);
  }
  EXPECT_GT(accepted, 7000);  // the table is all there
}

// Every two-byte code decodes to a character that encodes again.
TEST(Cp932, EveryDecodedCharacterCanBeWrittenAgain) {
  int codes = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
      std::string text;
      try {
        text = db::cp932::decode(std::string_view(bytes, 2));
      } catch (const FileError&) {
        continue;
      }
      ++codes;
      ASSERT_TRUE(db::cp932::canEncode(text)) << std::hex << lead << trail;
    }
  }
  EXPECT_GT(codes, 7000);
}

// The converter's own answer for bytes, or nothing where it refuses them.
std::optional<std::string> askConverter(std::string_view bytes) {
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(bytes.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const bool converted = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0;
  iconv_close(cd);
  if (!converted) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// Every pair of bytes from 0x80 on, with an ASCII byte before and after it, decodes
// to what the converter makes of it, or fails where the converter refuses it.
TEST(Cp932, EveryCharacterDecodesAsTheConverterDecodesIt) {
  int compared = 0;
  for (int first = 0x80; first <= 0xFF; ++first) {
    for (int second = 0; second <= 0xFF; ++second) {
      const std::string bytes = {'a', static_cast<char>(first), static_cast<char>(second), 'z'};
      const std::optional<std::string> expected = askConverter(bytes);
      std::optional<std::string> decoded;
      try {
        decoded = db::cp932::decode(bytes);
      } catch (const FileError&) {
      }
      ASSERT_EQ(decoded, expected) << std::hex << first << " " << second;
      compared += expected.has_value();
    }
  }
  EXPECT_GT(compared, 7000);
}

// Every character of the code page, with ASCII between now and then.
std::string everyCharacter() {
  std::string bytes = "BLUE_MOCHI,28\r\n\xB1\xDF";  // ASCII, half-width katakana
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
      try {
        db::cp932::decode(std::string_view(pair, 2));
      } catch (const FileError&) {
        continue;
      }
      bytes.append(pair, 2);
      if (trail % 7 == 0) bytes += ",a";
    }
  }
  return bytes;
}

// Pieces decoded straight into a buffer of the decoded size give the decoded text,
// a lead byte that ends a piece going on with the next one.
TEST(Cp932, TableDecodingIntoPlaceMatchesDecoding) {
  const std::string bytes = everyCharacter();
  const std::string decoded = db::cp932::decode(bytes);
  for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{64}, size_t{4099}, bytes.size()}) {
    std::string out(decoded.size(), '\0');
    size_t written = 0;
    std::string carried;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      const std::string input = carried + bytes.substr(at, piece);
      const auto done = db::cp932::decodeByTable(input, out.data() + written, out.size() - written);
      ASSERT_TRUE(done.has_value()) << "pieces of " << piece << " at " << at;
      ASSERT_LE(input.size() - done->taken, 1u);
      carried = input.substr(done->taken);
      written += done->written;
    }
    EXPECT_EQ(carried, "") << "pieces of " << piece;
    EXPECT_EQ(out.substr(0, written), decoded) << "pieces of " << piece;
  }
}

// Bytes that are no character, and a buffer too small for the text, leave the
// decision to the strict decoding.
TEST(Cp932, TableDecodingRefusesWhatItCannotWrite) {
  const struct {
    const char* name;
    std::string bytes;
    size_t room;
  } cases[] = {
      {"a byte that starts nothing",
       "ab\x80"
       "cd",
       16},
      {"a lead byte with a trail byte of none",
       "ab\x82\x0A"
       "cd",
       16},
      {"the last of 0xFD to 0xFF", "ab\xFF", 16},
      {"ASCII past the room", "BLUE_MOCHI", 9},
      {"a character past the room", "ab\x82\xA0", 4},  // two bytes and three
  };
  for (const auto& c : cases) {
    std::string out(c.room, '\0');
    EXPECT_FALSE(db::cp932::decodeByTable(c.bytes, out.data(), out.size()).has_value()) << c.name;
  }
  std::string out(5, '\0');
  const auto exact = db::cp932::decodeByTable("ab\x82\xA0", out.data(), out.size());
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(out, "ab\xE3\x81\x82");
}

// Checking against the table takes exactly what the strict decoding takes: every
// byte alone and every pair that starts at or above 0x80, and every character of
// the code page in pieces of any size, a lead byte that ends a piece waiting for
// the next one.
TEST(Cp932, TableCheckTakesWhatTheDecodingTakes) {
  const auto decodes = [](std::string_view bytes) {
    try {
      db::cp932::decode(bytes);
      return true;
    } catch (const FileError&) {
      return false;
    }
  };
  for (int first = 0; first <= 0xFF; ++first) {
    const char lone[] = {static_cast<char>(first)};
    const std::optional<size_t> alone = db::cp932::checkByTable(std::string_view(lone, 1));
    if (decodes(std::string_view(lone, 1))) {
      EXPECT_EQ(alone, std::optional<size_t>(1)) << "byte " << first;
    } else {
      EXPECT_NE(alone, std::optional<size_t>(1)) << "byte " << first;
    }
    if (first < 0x80) continue;
    for (int second = 0; second <= 0xFF; ++second) {
      const char pair[] = {static_cast<char>(first), static_cast<char>(second)};
      const std::string_view bytes(pair, 2);
      EXPECT_EQ(db::cp932::checkByTable(bytes) == std::optional<size_t>(2), decodes(bytes))
          << "bytes " << first << " " << second;
    }
  }
  const std::string bytes = everyCharacter();
  for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{64}, size_t{4099}, bytes.size()}) {
    std::string carried;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      const std::string input = carried + bytes.substr(at, piece);
      const std::optional<size_t> taken = db::cp932::checkByTable(input);
      ASSERT_TRUE(taken.has_value()) << "pieces of " << piece << " at " << at;
      ASSERT_LE(input.size() - *taken, 1u);
      carried = input.substr(*taken);
    }
    EXPECT_EQ(carried, "") << "pieces of " << piece;
  }
}

// The length counted without decoding is the decoded length, for every character
// of the code page, whatever the pieces the bytes come in.
TEST(Cp932, DecodedLengthIsTheLengthOfTheDecodedText) {
  const std::string bytes = everyCharacter();
  const size_t decoded = db::cp932::decode(bytes).size();
  for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{64}, size_t{4099}, bytes.size()}) {
    db::cp932::DecodedLength length;
    for (size_t at = 0; at < bytes.size(); at += piece)
      length.add(std::string_view(bytes).substr(at, piece));
    EXPECT_EQ(length.length(), decoded) << "pieces of " << piece;
    EXPECT_FALSE(length.midCharacter());
  }
}

}  // namespace
