// Showing a record: each value box resolves its code, the label lists follow, and
// the level limit applies, in the order the page display writes the fields.
#include <gtest/gtest.h>

#include "editor_harness.h"
#include "named_cases.h"
#include "records_by_number.h"

namespace {

using testsupport::PrintTo;

using fixture::Shown;

struct DisplayCase {
  const char* name;
  int32_t before;  // the page shown first
  int32_t page;
  Shown shown;
};

class DisplayCascade : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCascade, EveryInvolvedControlHoldsTheRecord) {
  const DisplayCase& c = GetParam();
  fixture::EditorHarness h;
  h.start();
  h.showPage(c.before);
  fixture::expectInvariants(h.form, h.table());
  h.showPage(c.page);
  ASSERT_EQ(h.form.Text0.text(), std::to_string(c.page));
  fixture::expectShown(h.form, c.shown);
  fixture::expectInvariants(h.form, h.table());
  // The value boxes keep the record's own texts, whatever they resolved to.
  EXPECT_EQ(h.form.Text1N2.text(), testsupport::fieldAt(h.table(), c.page + 1, db::kMonsterLink));
  EXPECT_EQ(h.form.Text1B.text(), testsupport::fieldAt(h.table(), c.page + 1, db::kSkillId));
  EXPECT_EQ(h.form.Text1D.text(), testsupport::fieldAt(h.table(), c.page + 1, db::kCancelable));
  EXPECT_EQ(h.form.Text1E.text(), testsupport::fieldAt(h.table(), c.page + 1, db::kCondition));
}

using namespace fixture;

INSTANTIATE_TEST_SUITE_P(
    Records, DisplayCascade,
    testing::Values(
        DisplayCase{"ExactCodes", kExactCodes, kOtherExactCodes,
                    Shown{.monster = 2,
                          .label1N = "STINGER",
                          .state = 1,
                          .stateLabel = "移動時",
                          .skill = 1,
                          .maxLevel = "10",
                          .label1B = "FR_FIREBALL",
                          .level = 3,
                          .levelText = "3",
                          .cancel = 1,
                          .condition = 1,
                          .conditionValue = "50"}},
        // Found with letter case ignored; Label1N and Label1B show the entries as spelt.
        DisplayCase{"CodesInSmallLetters", kExactCodes, kSmallLetters,
                    Shown{.monster = 3,
                          .label1N = "LEAF_WORM",
                          .state = 5,
                          .stateLabel = "戦闘終了時",
                          .skill = 2,
                          .maxLevel = "5",
                          .label1B = "LT_MEND",
                          .level = 2,
                          .levelText = "2",
                          .cancel = 1,
                          .condition = 1,
                          .conditionValue = "30"}},
        // No link key matches after STINGER was shown: the group moves to entry 1. No
        // skill: no maximum, so the level stays. Unknown codes select nothing.
        DisplayCase{"NoMatchAfterAnotherRecord", kOtherExactCodes, kNoMatch,
                    Shown{.monster = 1,
                          .label1N = "",
                          .state = -1,
                          .stateLabel = "",
                          .skill = -1,
                          .maxLevel = "",
                          .label1B = "",
                          .level = 4,
                          .levelText = "4",
                          .cancel = -1,
                          .condition = -1,
                          .conditionValue = "zz"}},
        // The header's link key is entry 0, which the monster group never rests on.
        DisplayCase{"LinkKeyOfEntry0", kOtherExactCodes, kLinkOfEntry0,
                    Shown{.monster = 1, .label1N = "monsterLink", .skill = 0, .level = 1}},
        DisplayCase{"LevelAboveTheSkillsMaximum", kExactCodes, kLevelAboveMaximum,
                    Shown{.skill = 2, .maxLevel = "5", .level = 5, .levelText = "5"}},
        // Text1C already holds "8": no Change, so the limit of the new skill (5) is not applied.
        DisplayCase{"SameLevelTextWithAnotherSkill", kLevel8, kSameLevelOtherSkill,
                    Shown{.monster = 2, .skill = 2, .maxLevel = "5", .level = 8, .levelText = "8"}},
        // IF_HP -> "0" writes "0" into Text1F; the record's own value is written last.
        DisplayCase{
            "ConditionZeroWithItsOwnValue", kOtherExactCodes, kOwnConditionValue,
            Shown{.state = 4, .stateLabel = "死亡時", .condition = 0, .conditionValue = "77"}},
        DisplayCase{"MaximumLevelNotANumber", kExactCodes, kMaximumNotANumber,
                    Shown{.skill = 4, .maxLevel = "不明", .level = 7, .levelText = "7"}},
        // A maximum of 2.5 rounds half to even: 2.
        DisplayCase{"FractionalMaximumLevel", kExactCodes, kFractionalMaximum,
                    Shown{.skill = 5, .maxLevel = "2.5", .level = 2, .levelText = "2"}}),
    testsupport::caseName);

// The preview line shows what the table holds, also where the field editors show
// something else.
TEST(DisplayCascadePreview, ShowsStoredFieldsNotTheAdjustedOnes) {
  fixture::EditorHarness h;
  h.start();
  h.showPage(kLevelAboveMaximum);
  EXPECT_EQ(h.form.Label1NA.caption(), "BLUE_MOCHI IDLE_ST LT_MEND 9 10 10 10 0 0 0");
  EXPECT_EQ(h.form.Text1C.text(), "5");
  h.showPage(kNoMatch);
  EXPECT_EQ(h.form.Label1NA.caption(), "NOBODY BOGUS_ST NO_SKILL 4 0 0 0 MAYBE IF_NOTHING zz");
}

// The first record shown matches no monster while nothing is selected yet: nothing
// changes, the three monster lists stay without a selection.
TEST(DisplayCascadeFirstRecord, UnknownLinkKeyWithNothingSelectedStaysUnselected) {
  fixture::EditorHarness h;
  fixture::Records records = fixture::standardSkillDatabase();
  records[1][db::kMonsterLink] = "NOBODY";
  fixture::writeItemFile(h.databaseFile(), records);
  h.start();
  fixture::expectShown(h.form, Shown{.monster = -1, .label1N = ""});
  fixture::expectInvariants(h.form, h.table());
}

// With one monster record there is no entry 1: the rule of Combo1ID selects nothing
// and ends, on display and on the user's pick of entry 0.
TEST(DisplayCascadeFirstRecord, OneRecordMonsterTableEndsWithNothingSelected) {
  fixture::EditorHarness h;
  fixture::writeItemFile(h.monsterFile(),
                         {fixture::monsterRecord("monsterId", "BLUE_MOCHI", "monsterName")});
  h.start();
  EXPECT_EQ(h.form.Combo1N.entry(0), "モンスター名");
  fixture::expectShown(h.form, Shown{.monster = -1, .label1N = "BLUE_MOCHI"});
  fixture::expectInvariants(h.form, h.table());
  h.form.Combo1ID.userSelect(0);
  fixture::expectShown(h.form, Shown{.monster = -1});
  h.form.Combo1N.userSelect(0);
  fixture::expectShown(h.form, Shown{.monster = -1});
  fixture::expectInvariants(h.form, h.table());
}

}  // namespace
