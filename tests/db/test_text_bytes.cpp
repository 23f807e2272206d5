// The one reading of UTF-8, the one lead-byte rule of code page 932 and the one
// test for plain ASCII, which the loads, the checker, the search and the
// messages all go through.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/ascii.h"
#include "db/cp932.h"
#include "db/utf8.h"
#include "named_cases.h"

namespace {

struct CharacterCase {
  const char* name;
  std::string text;
  char32_t codePoint;  // what the first character reads as
  size_t length;       // 0: no well-formed character begins the text
};
using testsupport::PrintTo;

class Utf8Character : public testing::TestWithParam<CharacterCase> {};

TEST_P(Utf8Character, ReadsTheShortestFormsOnly) {
  const CharacterCase& c = GetParam();
  const db::utf8::Character read = db::utf8::characterAt(c.text, 0);
  EXPECT_EQ(read.length, c.length);
  if (c.length > 0) {
    EXPECT_EQ(static_cast<uint32_t>(read.codePoint), static_cast<uint32_t>(c.codePoint));
  }
  EXPECT_EQ(db::utf8::characterLength(c.text, 0), c.length);
  // The character alone is a well-formed text; where none begins, the text is none.
  const std::string_view text(c.text);
  EXPECT_EQ(db::utf8::isWellFormed(c.length > 0 ? text.substr(0, c.length) : text), c.length > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, Utf8Character,
    testing::Values(CharacterCase{"Ascii", "A", U'A', 1},
                    CharacterCase{"Nul", std::string(1, '\0'), 0, 1},
                    CharacterCase{"LowestOfTwoBytes", "\xC2\x80", 0x80, 2},
                    CharacterCase{"OverlongTwoBytesC0", "\xC0\x80", 0, 0},
                    CharacterCase{"OverlongTwoBytesC1", "\xC1\xBF", 0, 0},
                    CharacterCase{"HighestOfTwoBytes", "\xDF\xBF", 0x7FF, 2},
                    CharacterCase{"LowestOfThreeBytes", "\xE0\xA0\x80", 0x800, 3},
                    CharacterCase{"OverlongThreeBytes", "\xE0\x9F\xBF", 0, 0},
                    CharacterCase{"Hiragana", "\xE3\x81\x82", 0x3042, 3},
                    CharacterCase{"BelowTheSurrogates", "\xED\x9F\xBF", 0xD7FF, 3},
                    CharacterCase{"Surrogate", "\xED\xA0\x80", 0, 0},
                    CharacterCase{"HighestOfThreeBytes", "\xEF\xBF\xBF", 0xFFFF, 3},
                    CharacterCase{"LowestOfFourBytes", "\xF0\x90\x80\x80", 0x10000, 4},
                    CharacterCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 0, 0},
                    CharacterCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
                    CharacterCase{"PastTheHighest", "\xF4\x90\x80\x80", 0, 0},
                    CharacterCase{"LeadF5", "\xF5\x80\x80\x80", 0, 0},
                    CharacterCase{"StrayContinuation", "\x80", 0, 0},
                    CharacterCase{"CutOff", "\xE3\x81", 0, 0},
                    CharacterCase{"AsciiInsteadOfThirdByte", "\xE3\x81\x41", 0, 0},
                    CharacterCase{"AsciiInsteadOfFourthByte", "\xF0\x90\x80\x41", 0, 0},
                    CharacterCase{"FollowedByMore", "\xE3\x81\x82z", 0x3042, 3}),
    testsupport::caseName);

TEST(Utf8, ReadsACharacterInsideAText) {
  const std::string text = "ab\xE3\x81\x82\xF0\x9F\x98\x80";
  EXPECT_EQ(static_cast<uint32_t>(db::utf8::characterAt(text, 2).codePoint), 0x3042u);
  EXPECT_EQ(static_cast<uint32_t>(db::utf8::characterAt(text, 5).codePoint), 0x1F600u);
  // Cut off by the end of the view, not by the bytes beyond it.
  EXPECT_EQ(db::utf8::characterLength(std::string_view(text).substr(0, 8), 5), 0u);
  EXPECT_FALSE(db::utf8::isWellFormed(std::string_view(text).substr(0, 4)));
}

TEST(Utf8, WritesEveryCodePointAsItReadsBack) {
  for (char32_t cp = 0; cp <= 0x10FFFF; cp += (cp < 0x20000 ? 1 : 97)) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string out = "x";
    db::utf8::append(out, cp);
    const db::utf8::Character read = db::utf8::characterAt(out, 1);
    ASSERT_EQ(read.length, out.size() - 1) << std::hex << static_cast<uint32_t>(cp);
    ASSERT_EQ(static_cast<uint32_t>(read.codePoint), static_cast<uint32_t>(cp))
        << std::hex << static_cast<uint32_t>(cp);
  }
}

TEST(Utf8, ContinuationBytesAreTheTenPattern) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(db::utf8::isContinuation(static_cast<unsigned char>(b)), b >= 0x80 && b <= 0xBF) << b;
  }
}

// The rule against the system's own converter: a byte begins a character of two
// bytes exactly when, alone, the converter waits for more.
TEST(CodePage932, LeadBytesAreThoseTheConverterWaitsAfter) {
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int b = 0; b < 256; ++b) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[1] = {static_cast<char>(b)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const bool waits =
        iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) && errno == EINVAL;
    EXPECT_EQ(db::cp932::isLeadByte(static_cast<unsigned char>(b)), waits) << b;
  }
  iconv_close(cd);
}

struct AsciiCase {
  const char* name;
  size_t size;
  ptrdiff_t highAt;  // where the one byte above ASCII stands; -1 for none
};

class PlainAscii : public testing::TestWithParam<AsciiCase> {};

// The test goes eight bytes at a time and gives up at 4 KiB steps: a byte above
// ASCII is found wherever it stands, in a word, at a step or in the tail.
TEST_P(PlainAscii, FindsAByteAboveAsciiWhereverItStands) {
  const AsciiCase& c = GetParam();
  std::string text(c.size, 'a');
  if (c.highAt >= 0) text[static_cast<size_t>(c.highAt)] = '\x82';
  EXPECT_EQ(db::isAscii(text), c.highAt < 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlainAscii,
    testing::Values(AsciiCase{"Empty", 0, -1}, AsciiCase{"Short", 7, -1},
                    AsciiCase{"Long", 100000, -1}, AsciiCase{"FirstByte", 1, 0},
                    AsciiCase{"TailOfAShortText", 7, 6}, AsciiCase{"FirstWord", 64, 3},
                    AsciiCase{"JustBeforeAStep", 10000, 4095}, AsciiCase{"AtAStep", 10000, 4096},
                    AsciiCase{"JustAfterAStep", 10000, 4097},
                    AsciiCase{"LastWholeWord", 10003, 9999},
                    AsciiCase{"TailOfALongText", 10003, 10002}),
    testsupport::caseName);

TEST(PlainAscii, DelIsStillAscii) {
  EXPECT_TRUE(db::isAscii("\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F"));
  EXPECT_FALSE(db::isAscii("\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x80"));
}

}  // namespace
