// The rules of the field editors on texts and entry numbers: what a typed code, a
// level, a number and a record's values come to, as the form and the checker both
// apply them.
#include <gtest/gtest.h>

#include <string>

#include "db/skill_record.h"
#include "rules/field_rules.h"

namespace {

using rules::NumberFault;

TEST(FieldRules, ACodeSelectsTheFirstEntryEqualToItWithLetterCaseIgnored) {
  db::StringList entries;
  for (const char* code : {"Header", "ALPHA_ST", "alpha_st", "Beta", "", "gamma"})
    entries.append(code);
  const db::FoldedList codes(std::move(entries));
  struct Case {
    const char* code;
    int32_t entry;
    bool asSpelt;
  };
  const Case cases[] = {
      {"ALPHA_ST", 1, true},  {"alpha_st", 1, false},  // the first of two foldings wins
      {"Alpha_St", 1, false}, {"Beta", 3, true},      {"BETA", 3, false},
      {"GAMMA", 5, false},    {"header", 0, false},   {"delta", -1, false},
      {"", 4, true},          {"Beta ", -1, false},  // a blank is no letter case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.code + "\"");
    const rules::CodeMatch match = rules::resolveCode(codes, c.code);
    EXPECT_EQ(match.entry, c.entry);
    EXPECT_EQ(match.asSpelt, c.asSpelt);
  }
}

TEST(FieldRules, TheMonsterGroupMovesOffTheHeaderEntry) {
  struct Case {
    int32_t found, selected;
  };
  const Case cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {49999, 49999}};
  for (const Case& c : cases) EXPECT_EQ(rules::monsterIdSelection(c.found), c.selected) << c.found;

  // In a table of link keys: a table with only its header has no entry 1 to move to.
  struct InTable {
    int32_t found, linkCount, entry;
  };
  const InTable inTables[] = {{-1, 5, 1},  {0, 5, 1},  {3, 5, 3}, {4, 5, 4},
                              {-1, 1, -1}, {0, 1, -1}, {0, 2, 1}};
  for (const InTable& c : inTables)
    EXPECT_EQ(rules::monsterEntry(c.found, c.linkCount), c.entry)
        << c.found << " of " << c.linkCount;
}

TEST(FieldRules, ALevelTextSelectsARowOfTheLevelList) {
  struct Case {
    const char* text;
    int32_t row;
  };
  const Case cases[] = {
      {"3", 3},   {"0", 0},   {"10", 10}, {" 4\t", 4}, {"11", 10},  {"999999999999", 10},
      {"-1", -1}, {"-7", -1}, {"2.5", 2}, {"3.5", 4},  {"2.51", 3}, {"", 0},
      {"x", 0},   {"５", 0},  {"1e3", 0}, {"5.", 0},   {"+6", 6},   {"00009", 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rules::levelSelection(c.text), c.row) << "\"" << c.text << "\"";
}

TEST(FieldRules, TheLevelLimitHoldsASelectionWithinTheSkillsMaximum) {
  struct Case {
    int32_t selection;
    const char* maxLevel;
    int32_t limited;
  };
  const Case cases[] = {
      {8, "5", 5},   {5, "5", 5},   {3, "5", 3},    {8, "", 8},    {8, "不明", 8}, {8, "2.5", 2},
      {8, "3.5", 4}, {-1, "5", -1}, {10, "12", 10}, {4, "-3", -1}, {0, "0", 0},    {7, " 6 ", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selection) + " within \"" + c.maxLevel + "\"");
    EXPECT_EQ(rules::limitedLevel(c.selection, c.maxLevel), c.limited);
  }
  EXPECT_EQ(rules::levelText(-1), "-1");
  EXPECT_EQ(rules::levelText(7), "7");
}

TEST(FieldRules, LeavingANumberBoxTakesFullWidthDigitsAndHoldsTheLimit) {
  const rules::NumberLimit limit{10000, "10000"};
  struct Case {
    const char* text;
    const char* checked;
  };
  const Case cases[] = {
      {"42", "42"},
      {"\uFF11\uFF12\uFF13", "123"},         // full-width digits
      {"\uFF0D\uFF15", "-5"},                // full-width minus
      {"\u22125", "-5"},                     // the minus sign
      {"\uFF0B\uFF17\uFF0E\uFF15", "+7.5"},  // full-width plus and full stop
      {" 42\u3000", "42"},                   // blanks, the full-width space too
      {"10000", "10000"},
      {"10000.5", "10000"},
      {"10001", "10000"},
      {"\uFF11\uFF10\uFF10\uFF10\uFF11", "10000"},
      {"99999999999999999999999", "10000"},
      {"", "0"},
      {"abc", "0"},
      {"1,5", "0"},
      {"\uFF41", "0"},  // a full-width letter is no digit
      {"-20000", "-20000"},
      {"0012", "0012"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rules::checkedNumberText(c.text, limit), c.checked) << "\"" << c.text << "\"";
  EXPECT_EQ(rules::checkedNumberText("3600001", {3600000, "3600000"}), "3600000");
  EXPECT_EQ(rules::checkedNumberText("3600000", {3600000, "3600000"}), "3600000");
}

// A stored value the number box would leave as it is has no fault, and a value it
// would rewrite has the fault that says why: the checker and the find window's
// replacement judge a value by the fault, the window by the rewrite.
TEST(FieldRules, ANumbersFaultIsWhatLeavingItsBoxWouldChange) {
  const rules::NumberLimit limit{10000, "10000"};
  struct Case {
    const char* value;
    NumberFault fault;
  };
  const Case cases[] = {
      {"0", NumberFault::None},
      {"42", NumberFault::None},
      {"-20000", NumberFault::None},
      {"0012", NumberFault::None},
      {"12.5", NumberFault::None},
      {"10000", NumberFault::None},
      {"10000.0", NumberFault::None},
      {"10000.01", NumberFault::AboveLimit},
      {"10001", NumberFault::AboveLimit},
      {" 10001", NumberFault::AboveLimit},
      {" 42", NumberFault::BlanksAround},
      {"42\t", NumberFault::BlanksAround},
      {"42\u3000", NumberFault::BlanksAround},
      {"", NumberFault::NotNumber},
      {" ", NumberFault::NotNumber},
      {"abc", NumberFault::NotNumber},
      {"5.", NumberFault::NotNumber},
      {"\uFF14\uFF12", NumberFault::NotNumber},  // stored in full width: rewritten in ASCII
      {"\u22125", NumberFault::NotNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.value + "\"");
    EXPECT_EQ(rules::numberFault(c.value, limit), c.fault);
    EXPECT_EQ(c.fault == NumberFault::None, rules::checkedNumberText(c.value, limit) == c.value);
  }
}

TEST(FieldRules, TheFirstFieldAnItemCannotHoldIsNamed) {
  db::SkillRecord clean;
  for (int f = 0; f < db::kSkillFieldCount; ++f) clean[f] = "A" + std::to_string(f);
  clean[db::kConditionValue] = "仲間の名前";
  EXPECT_FALSE(rules::firstUnwritableField(clean));

  struct Case {
    const char* name;
    int field;
    const char* value;
  };
  const Case cases[] = {
      {"a comma", db::kRate, "1,5"},
      {"a line end", db::kMonsterLink, "A\nB"},
      {"a control character", db::kDelay, "7\x01"},
      {"a character outside code page 932", db::kConditionValue, "\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::SkillRecord values = clean;
    values[c.field] = c.value;
    const auto bad = rules::firstUnwritableField(values);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->field, c.field);
    EXPECT_FALSE(bad->reason.empty());
    // A later field that cannot be held either is not the one named.
    values[db::kConditionValue] = "x,y";
    ASSERT_TRUE(rules::firstUnwritableField(values));
    EXPECT_EQ(rules::firstUnwritableField(values)->field, c.field);
  }
}

}  // namespace
