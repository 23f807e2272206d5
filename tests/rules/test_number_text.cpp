// Which texts the editor reads as numbers, and how it rounds and compares them.
#include <gtest/gtest.h>

#include <limits>

#include "rules/number_text.h"

namespace {

using rules::parseDecimal;
using rules::parsePageNumber;

TEST(NumberText, DecimalSyntax) {
  struct Case {
    const char* text;
    bool number;
  };
  // At most one sign may stand directly before the number, and a point needs a digit after it but
  // none before it: "+.25" is a number, "5." is not. Blanks around are dropped, the full-width
  // space too, but full-width digits are refused here.
  const Case cases[] = {
      {"0", true},         {"12", true},   {"-3.5", true}, {"+.25", true},  {" 7 ", true},
      {"\u30007\t", true}, {"007", true},  {"", false},    {" ", false},    {"5.", false},
      {".", false},        {"-", false},   {"1e3", false}, {"1,5", false},  {"１２", false},
      {"- 5", false},      {"++5", false}, {"5 5", false}, {"0x10", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rules::parseDecimal(c.text).has_value(), c.number) << c.text;
}

TEST(NumberText, RoundsHalfToEvenWithinBounds) {
  struct Case {
    const char* text;
    int32_t rounded;
  };
  // The rounded value is then held within -1 … 10: "-2.5" goes to the even -2 and ends at -1, "11"
  // ends at 10. "2.5000000000000000001" must give 3, though as a double it would be exactly 2.5
  // and give 2, so the digits themselves have to decide.
  const Case cases[] = {
      {"2.5", 2},
      {"3.5", 4},
      {"2.5000000000000000001", 3},
      {"2.49999", 2},
      {"-2.5", -1},
      {"-0.5", 0},
      {"0.5", 0},
      {"1.5", 2},
      {"10.5", 10},
      {"11", 10},
      {"99999999999999999999999", 10},
      {"-1.5", -1},
      {"-7", -1},
      {"007", 7},
  };
  // The parsed value is taken without a check, so a text added to the table must be one that
  // parses.
  for (const Case& c : cases)
    EXPECT_EQ(rules::roundHalfEven(*rules::parseDecimal(c.text), -1, 10), c.rounded) << c.text;
}

TEST(NumberText, GreaterThanALimitExactly) {
  struct Case {
    const char* text;
    bool greater;
  };
  // The digits past the point count however far out they stand, where a double would lose the last
  // 1 of "10000.0000000000000001". Leading zeros add nothing: "00010000" is longer than the limit
  // but equal to it.
  const Case cases[] = {
      {"10000", false},  {"10000.0", false}, {"10000.0000000000000001", true},
      {"10001", true},   {"9999.99", false}, {"00010000", false},
      {"-99999", false}, {"123456", true},   {".5", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rules::isGreaterThan(*rules::parseDecimal(c.text), 10000), c.greater) << c.text;
}

TEST(NumberText, PageNumbersAreWholeAndSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* text;
    std::optional<int32_t> page;
  };
  // A whole number out of range goes to the nearest end of int32_t, as 2147483648 does to
  // 2147483647; only a text that is no whole number gives no page.
  const Case cases[] = {
      {"1", 1},
      {" 12 ", 12},
      {"+3", 3},
      {"-3", -3},
      {"0", 0},
      {"00099", 99},
      {"2147483647", kMax},
      {"2147483648", kMax},
      {"99999999999999999999", kMax},
      {"-2147483649", kMin},
      {"", std::nullopt},
      {"2.5", std::nullopt},
      {"abc", std::nullopt},
      {"1 2", std::nullopt},
      {"-", std::nullopt},
      {"４", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(rules::parsePageNumber(c.text), c.page) << c.text;
}

TEST(NumberText, TrimsAsciiBlanksTabsAndFullWidthSpaces) {
  EXPECT_EQ(rules::trimBlanks(" \t\u3000a b\u3000 \t"), "a b");
  EXPECT_EQ(rules::trimBlanks("\u3000"), "");
  EXPECT_EQ(rules::trimBlanks("x\u00A0"), "x\u00A0");  // no-break space is not one of them
  // A line feed is not trimmed, and it also shields the space behind it.
  EXPECT_EQ(rules::trimBlanks("\n x"), "\n x");
}

}  // namespace
