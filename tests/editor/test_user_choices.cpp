// A user's pick in a label list: the code lists follow, and only what the rules say
// changes; the value boxes and their captions stay as the display left them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_harness.h"
#include "named_cases.h"

namespace {

using testsupport::PrintTo;

using fixture::Shown;

struct ChoiceCase {
  const char* name;
  int32_t page;
  std::function<void(ui::FrSkillNPC&)> act;
  Shown shown;
};

class UserChoices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(UserChoices, LinkedControlsFollow) {
  const ChoiceCase& c = GetParam();
  fixture::EditorHarness h;
  h.start();
  h.showPage(c.page);
  // The value boxes and the labels keep what the record showed.
  const auto boxes = [&h] {
    return std::vector<std::string>{h.form.Text1N2.text(),    h.form.Text1B.text(),
                                    h.form.Text1D.text(),     h.form.Text1E.text(),
                                    h.form.Label1N.caption(), h.form.Label1B.caption()};
  };
  const std::vector<std::string> before = boxes();
  c.act(h.form);
  fixture::expectShown(h.form, c.shown);
  fixture::expectInvariants(h.form, h.table());
  EXPECT_EQ(boxes(), before);
}

using namespace fixture;

INSTANTIATE_TEST_SUITE_P(
    Picks, UserChoices,
    testing::Values(
        ChoiceCase{"MonsterNameHeader", kOtherExactCodes,
                   [](ui::FrSkillNPC& f) { f.Combo1N.userSelect(0); }, Shown{.monster = 1}},
        ChoiceCase{"MonsterIdEntry0", kOtherExactCodes,
                   [](ui::FrSkillNPC& f) { f.Combo1ID.userSelect(0); }, Shown{.monster = 1}},
        ChoiceCase{"MonsterName", kExactCodes, [](ui::FrSkillNPC& f) { f.Combo1N.userSelect(3); },
                   Shown{.monster = 3}},
        ChoiceCase{"MonsterId", kExactCodes, [](ui::FrSkillNPC& f) { f.Combo1ID.userSelect(2); },
                   Shown{.monster = 2}},
        ChoiceCase{"State", kExactCodes, [](ui::FrSkillNPC& f) { f.Combo1A.userSelect(7); },
                   Shown{.state = 7, .stateLabel = "怒り時"}},
        ChoiceCase{"Cancelable", kExactCodes, [](ui::FrSkillNPC& f) { f.Combo1D.userSelect(1); },
                   Shown{.cancel = 1}},
        // "無条件" writes "0" when it becomes selected; picked again while selected it
        // changes nothing, so an edit made in between stays.
        ChoiceCase{"NoConditionTwice", kOtherExactCodes,
                   [](ui::FrSkillNPC& f) {
                     f.Combo1E.userSelect(0);
                     EXPECT_EQ(f.Text1F.text(), "0");
                     f.Text1F.userEdit("12");
                     f.Combo1E.userSelect(0);
                   },
                   Shown{.condition = 0, .conditionValue = "12"}},
        ChoiceCase{"OtherConditionKeepsTheValue", kOtherExactCodes,
                   [](ui::FrSkillNPC& f) { f.Combo1E.userSelect(3); },
                   Shown{.condition = 3, .conditionValue = "50"}},
        // The skill helper writes the chosen id; the same pick again after an edit
        // does not change the selection of List1F, so the edit stays.
        ChoiceCase{"SkillHelperThenEditThenSameSkill", kExactCodes,
                   [](ui::FrSkillNPC& f) {
                     f.Combo1F.userSelect(2);
                     EXPECT_EQ(f.Text1F.text(), "LT_MEND");
                     f.Text1F.userEdit("LT_MEND 2");
                     f.Combo1F.userSelect(2);
                   },
                   Shown{.conditionValue = "LT_MEND 2"}},
        // Another skill shows its maximum and leaves the level, even above that maximum.
        ChoiceCase{"AnotherSkillLeavesTheLevel", kLevel8,
                   [](ui::FrSkillNPC& f) { f.Combo1B.userSelect(2); },
                   Shown{.skill = 2, .maxLevel = "5", .level = 8, .levelText = "8"}},
        ChoiceCase{"LevelAboveTheMaximum", kLevelAboveMaximum,
                   [](ui::FrSkillNPC& f) { f.Combo1C.userSelect(9); },
                   Shown{.skill = 2, .level = 5, .levelText = "5"}},
        ChoiceCase{"LevelEqualToTheMaximum", kLevelAboveMaximum,
                   [](ui::FrSkillNPC& f) {
                     f.Combo1C.userSelect(3);
                     f.Combo1C.userSelect(5);
                   },
                   Shown{.level = 5, .levelText = "5"}},
        ChoiceCase{"LevelNone", kExactCodes, [](ui::FrSkillNPC& f) { f.Combo1C.userSelect(0); },
                   Shown{.level = 0, .levelText = "0"}}),
    testsupport::caseName);

}  // namespace
