// Each kind of record finding once, and clean records giving none: one record on
// page 1 of the editor's standard data set (skills WP_STRIKE 10, LT_MEND 5, MB_WOBBLE
// "不明", MB_SPLIT 2.5; monsters monsterLink (the header), BLUE_MOCHI, STINGER, LEAF_WORM).
#include <gtest/gtest.h>

#include <tuple>

#include <map>

#include "check_fixture.h"
#include "db/skill_record.h"
#include "editor_harness.h"
#include "test_files.h"

namespace {

using check::Kind;
using namespace db;

// A row that leaves detail out claims that the finding has none, since the test compares it with
// the empty string, except for UnwritableValue.
struct Expected {
  Kind kind;
  int field;
  std::string shown, stored;
  std::string detail = {};
};

// The map's key is the index of the field in the record. The findings are compared by position, so
// they must be listed in the order the check gives them.
struct Case {
  const char* name;
  std::map<int, std::string> fields;  // changed from a clean record
  std::vector<Expected> findings;
};

// Every case starts from this record. Its level 5 is below WP_STRIKE's maximum of 10 and equal to
// LT_MEND's 5, but above MB_SPLIT's 2.5, so a case that changes the skill may have to set the
// level too.
const fixture::Items kClean = {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", "1000",
                               "0",          "5000",    "0",         "0", "0"};

// A value at its limit is clean: rate 10000 gives nothing, while 10001 is stored as 10000. Level
// 12 is stored as 10, and both -1 and -3 as -1. Level 9 of LT_MEND is stored as its maximum 5; for
// MB_SPLIT the maximum 2.5 loses its fraction, so 3 is stored as 2. The detail still carries the
// maximum as the table has it, "2.5".
const std::vector<Case> kCases = {
    {"clean", {}, {}},
    {"clean at every limit",
     {{kSkillLevel, "10"}, {kRate, "10000"}, {kCastTime, "10000"}, {kDelay, "3600000"}},
     {}},
    {"clean with codes of other rows",
     {{kMonsterLink, "LEAF_WORM"},
      {kState, "SEARCH_ST"},
      {kCancelable, "NO_DISPEL"},
      {kCondition, "IF_SKILLUSE"},
      {kConditionValue, "WP_STRIKE"}},
     {}},
    {"clean: level none, a negative rate, a fraction",
     {{kSkillLevel, "0"}, {kRate, "-5"}, {kCastTime, "1.5"}},
     {}},
    {"clean: an empty state shows and stores nothing", {{kState, ""}}, {}},
    {"clean: digits with leading zeros stay as they are",
     {{kRate, "0100"}, {kCastTime, "00"}, {kDelay, "0003600000"}},
     {}},
    {"clean: a skill without a numeric maximum limits nothing",
     {{kSkillId, "MB_WOBBLE"}, {kSkillLevel, "7"}},
     {}},
    {"monster link of no monster",
     {{kMonsterLink, "NOBODY"}},
     {{Kind::MonsterNoMatch, kMonsterLink, "青いモチモチ", "BLUE_MOCHI", "1002"}}},
    {"monster link of the header",
     {{kMonsterLink, "monsterLink"}},
     {{Kind::MonsterHeaderKey, kMonsterLink, "青いモチモチ", "BLUE_MOCHI", "1002"}}},
    {"monster link in small letters",
     {{kMonsterLink, "stinger"}},
     {{Kind::CaseOnlyMatch, kMonsterLink, "森のハチ", "STINGER", "1004"}}},
    {"state in small letters",
     {{kState, "rmove_st"}},
     {{Kind::CaseOnlyMatch, kState, "戦闘終了時", "RMOVE_ST"}}},
    {"state of no choice", {{kState, "BOGUS_ST"}}, {{Kind::CodeNoMatch, kState, "", ""}}},
    {"skill in small letters",
     {{kSkillId, "lt_mend"}, {kSkillLevel, "2"}},
     {{Kind::CaseOnlyMatch, kSkillId, "いやしの光", "LT_MEND"}}},
    {"skill of no skill, its level not limited",
     {{kSkillId, "NO_SKILL"}, {kSkillLevel, "9"}},
     {{Kind::CodeNoMatch, kSkillId, "", ""}}},
    {"level not a number",
     {{kSkillLevel, "abc"}},
     {{Kind::LevelNotNumber, kSkillLevel, "なし", "0"}}},
    {"level empty", {{kSkillLevel, ""}}, {{Kind::LevelNotNumber, kSkillLevel, "なし", "0"}}},
    {"level above 10", {{kSkillLevel, "12"}}, {{Kind::LevelOutOfRange, kSkillLevel, "１０", "10"}}},
    {"level -1", {{kSkillLevel, "-1"}}, {{Kind::LevelOutOfRange, kSkillLevel, "", "-1"}}},
    {"level below -1", {{kSkillLevel, "-3"}}, {{Kind::LevelOutOfRange, kSkillLevel, "", "-1"}}},
    {"level above the skill's maximum",
     {{kSkillId, "LT_MEND"}, {kSkillLevel, "9"}},
     {{Kind::LevelAboveMaximum, kSkillLevel, "５", "5", "5"}}},
    {"level above a fractional maximum",
     {{kSkillId, "MB_SPLIT"}, {kSkillLevel, "3"}},
     {{Kind::LevelAboveMaximum, kSkillLevel, "２", "2", "2.5"}}},
    {"level with a leading zero",
     {{kSkillLevel, "05"}},
     {{Kind::LevelRewritten, kSkillLevel, "５", "5"}}},
    {"level with a fraction",
     {{kSkillLevel, "2.5"}},
     {{Kind::LevelRewritten, kSkillLevel, "２", "2"}}},
    {"rate not a number", {{kRate, "x"}}, {{Kind::NumberNotNumber, kRate, "x", "0", "10000"}}},
    {"rate above its limit",
     {{kRate, "10001"}},
     {{Kind::NumberAboveLimit, kRate, "10001", "10000", "10000"}}},
    {"cast time above its limit by a fraction",
     {{kCastTime, "10000.5"}},
     {{Kind::NumberAboveLimit, kCastTime, "10000.5", "10000", "10000"}}},
    {"rate of more digits than a 32-bit number holds",
     {{kRate, "99999999999"}},
     {{Kind::NumberAboveLimit, kRate, "99999999999", "10000", "10000"}}},
    {"cast time of leading zeros above its limit",
     {{kCastTime, "0010001"}},
     {{Kind::NumberAboveLimit, kCastTime, "0010001", "10000", "10000"}}},
    {"delay above its limit",
     {{kDelay, "3600001"}},
     {{Kind::NumberAboveLimit, kDelay, "3600001", "3600000", "3600000"}}},
    {"rate with a blank before it",
     {{kRate, " 100"}},
     {{Kind::BlanksAround, kRate, " 100", "100", "10000"}}},
    {"interruption in small letters",
     {{kCancelable, "no_dispel"}},
     {{Kind::CaseOnlyMatch, kCancelable, "不可", "NO_DISPEL"}}},
    {"interruption of no choice",
     {{kCancelable, "MAYBE"}},
     {{Kind::CodeNoMatch, kCancelable, "", ""}}},
    {"condition in small letters",
     {{kCondition, "if_hp"}, {kConditionValue, "50"}},
     {{Kind::CaseOnlyMatch, kCondition, "自身のHPが[条件２]%以下", "IF_HP"}}},
    {"condition of no choice",
     {{kCondition, "IF_NOTHING"}},
     {{Kind::CodeNoMatch, kCondition, "", ""}}},
    {"condition value with blanks around it",
     {{kConditionValue, " 50\u3000"}},
     {{Kind::BlanksAround, kConditionValue, " 50\u3000", "50"}}},
    {"condition value the line format cannot carry",
     {{kConditionValue, "\"quoted"}},
     {{Kind::UnwritableValue, kConditionValue, "\"quoted", ""}}},
    {"rate not a number that the line format cannot carry",
     {{kRate, "\"5"}},
     {{Kind::NumberNotNumber, kRate, "\"5", "0", "10000"},
      {Kind::UnwritableValue, kRate, "\"5", ""}}},
};

TEST(RecordFindings, EachKindOnceAndCleanRecordsNone) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    fixture::Items record = kClean;
    // The index is not checked here, so a case may only name fields 0 to 9.
    for (const auto& [field, value] : c.fields) record[static_cast<size_t>(field)] = value;
    checkfixture::writeStandardFolder(dir.path(), {fixture::standardHeader(), record});

    const checkfixture::Checked checked = checkfixture::checkFolder(dir.path());
    std::vector<check::Finding> found;
    // The standard skill names give findings of their own for maximum levels that are not numbers,
    // so only those of the record file are kept.
    for (const check::Finding& f : checked.findings)
      if (f.file == "skill_npc_db.txt") found.push_back(f);
    // The loop reads c.findings[i] without a check, so the sizes must agree first. A failure ends
    // the whole test and the cases after it do not run.
    ASSERT_EQ(found.size(), c.findings.size());
    for (size_t i = 0; i < found.size(); ++i) {
      const check::Finding& f = found[i];
      const Expected& e = c.findings[i];
      EXPECT_EQ(check::codeOf(f.kind), check::codeOf(e.kind));
      EXPECT_EQ(f.field, e.field);
      // The finding keeps the text as the file has it: for " 100" the value still has its blank,
      // while stored is "100".
      EXPECT_EQ(f.value, record[static_cast<size_t>(e.field)]);
      EXPECT_EQ(f.shown, e.shown);
      EXPECT_EQ(f.stored, e.stored);
      if (e.kind == Kind::UnwritableValue)
        EXPECT_FALSE(f.detail.empty());  // the editor's reason for refusing the update
      else
        EXPECT_EQ(f.detail, e.detail);
      EXPECT_EQ(f.line, 2);
      EXPECT_EQ(f.record, 2);
      EXPECT_EQ(f.page, 1);
    }
    // This counts records, not findings: the last case has two findings on its one record and
    // still expects 1.
    EXPECT_EQ(checked.summary.recordsWithFindings, found.empty() ? 0 : 1);
    EXPECT_EQ(checked.summary.records, 1);
  }
}

// A record split over two lines is an error on the line it begins on; a field's
// finding is on the line and column the field stands on, the records after it on
// theirs.
TEST(RecordFindings, FindingsStandWhereTheirFieldsAre) {
  testsupport::TempDir dir;
  // Each break inside a record stands where a comma would. The first record has 5 and 5 fields,
  // the last one 3 and 7, so both come to ten like the header.
  std::string text =
      "monsterLink,state,skillId,skillLevel,rate,castTime,delay,cancelable,condition,v\r\n"
      "BLUE_MOCHI,IDLE_ST,WP_STRIKE,5,1000\r\n"
      "0,5000,0,0,0\r\n"
      "BLUE_MOCHI,idle_st,WP_STRIKE,5,1000,0,5000,0,0,0\r\n"
      "NOBODY,IDLE_ST,WP_STRIKE\r\n"
      "5,1000,0,5000,NO_SUCH,0,0\r\n";
  // Supplies the two reference files. The record file it writes is then replaced, so this has to
  // come first.
  checkfixture::writeStandardFolder(dir.path(), {fixture::standardHeader()});
  testsupport::writeBytes(dir / "skill_npc_db.txt", text);
  const checkfixture::Checked checked = checkfixture::checkFolder(dir.path());
  std::vector<std::tuple<int64_t, int64_t, int32_t, std::string>> places;
  for (const check::Finding& f : checked.findings)
    if (f.file == "skill_npc_db.txt")
      places.emplace_back(f.line, f.column, f.page, std::string(check::codeOf(f.kind)));
  EXPECT_EQ(places, (std::vector<std::tuple<int64_t, int64_t, int32_t, std::string>>{
                        {2, 36, 0, "record-split"},
                        {4, 12, 2, "case-only-match"},
                        {5, 25, 0, "record-split"},
                        {5, 1, 3, "monster-no-match"},
                        {6, 15, 3, "code-no-match"}}));
  // A split record counts as an error, which gives 2 whatever warnings there are.
  EXPECT_EQ(check::exitStatusOf(checked.summary), 2);  // the records are checked all the same
  EXPECT_TRUE(checked.summary.recordsChecked);
}

}  // namespace
