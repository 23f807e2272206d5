// The fixed choice lists: their exact texts and pairings, and a fill that raises nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/form/choice_tables.h"
#include "editor_harness.h"

namespace {

using Texts = std::vector<std::string>;

// Copies the entries from index 0 upwards, so one comparison with the expected texts covers their
// number, order and spelling.
Texts entriesOf(const ui::ListBox& list) {
  Texts texts;
  for (int32_t i = 0; i < list.count(); ++i) texts.emplace_back(list.entry(i));
  return texts;
}

// The control's name, by which listNamed finds it, and the entries it must hold in row order.
struct FilledList {
  const char* name;
  Texts entries;
};

// The cast is to a reference, so a control of another type throws std::bad_cast instead of being
// read as a list.
ui::ListBox& listNamed(ui::FrSkillNPC& form, const char* name) {
  return dynamic_cast<ui::ListBox&>(*form.control(name));
}

// Written out here, independently of the tables, with the full-width characters as
// code points so that a half-width digit or bracket cannot pass for them.
const std::vector<FilledList>& expectedLists() {
  // Static, so the rows are built once and outlive each caller. The Click handlers in the test
  // below keep references to them.
  static const std::vector<FilledList> lists = {
      {"Combo1A",
       {"待機時", "移動時", "戦闘時", "ルート時", "死亡時", "戦闘終了時", "追跡時", "怒り時",
        "索敵時"}},
      {"List1A",
       {"IDLE_ST", "BERSERK_ST", "RUSH_ST", "MOVEITEM_ST", "DEAD_ST", "RMOVE_ST", "FOLLOW_ST",
        "ANGRY_ST", "SEARCH_ST"}},
      {"Combo1C",
       {"なし", "\uFF11", "\uFF12", "\uFF13", "\uFF14", "\uFF15", "\uFF16", "\uFF17", "\uFF18",
        "\uFF19", "\uFF11\uFF10"}},
      {"Combo1D", {"可能", "不可"}},
      {"List1D", {"0", "NO_DISPEL"}},
      {"Combo1E",
       {"無条件", "自身のHPが[条件\uFF12]%以下", "仲間のHPが[条件\uFF12]%以下で仲間へ",
        "取り巻きの数が[条件\uFF12]以下", "自身の状態が[条件\uFF12]の時",
        "仲間の状態が[条件\uFF12]の時その仲間へ", "遠距離攻撃を受けたら", "反撃不能状態時",
        "[条件\uFF12]を使用された場合", "攻撃人数が[条件\uFF12]以上時", "魔法でロックオンされた時",
        "ハイディング中"}},
      {"List1E",
       {"0", "IF_HP", "IF_COMRADEHP", "IF_SLAVENUM", "IF_CONDITION", "IF_COMRADECONDITION",
        "IF_RANGEATTACKED", "IF_RUDEATTACK", "IF_SKILLUSE", "IF_ENEMYCOUNT", "IF_MAGICLOCKED",
        "IF_HIDING"}},
  };
  return lists;
}

TEST(FillChoiceLists, FillsEachListInRowOrderWithNothingSelectedAndNoClick) {
  ui::FrSkillNPC form;
  std::vector<std::string> clicks;
  for (const FilledList& expected : expectedLists()) {
    ui::ListBox& list = listNamed(form, expected.name);
    // Connected before the fill, since a Click raised while filling would otherwise go unseen.
    list.Click.connect([&clicks, &expected] { clicks.push_back(expected.name); });
  }
  editor::fillChoiceLists(form);

  EXPECT_TRUE(clicks.empty()) << "first Click from " << clicks.front();
  for (const FilledList& expected : expectedLists()) {
    SCOPED_TRACE(expected.name);
    const ui::ListBox& list = listNamed(form, expected.name);
    EXPECT_EQ(entriesOf(list), expected.entries);
    // An index of -1 means that no row is selected, so filling must not leave the first entry
    // chosen.
    EXPECT_EQ(list.listIndex(), -1);
  }
}

TEST(FillChoiceLists, ConditionLabelsUseAsciiBracketsAndPercent) {
  // Searches each label for the full-width bracket and percent sign, which look much like the
  // ASCII ones but are different characters.
  for (const rules::Choice& row : rules::ConditionChoices) {
    const std::string_view label = row.label;
    EXPECT_EQ(label.find("［"), std::string_view::npos) << label;
    EXPECT_EQ(label.find("％"), std::string_view::npos) << label;
  }
  EXPECT_EQ(rules::ConditionChoices[1].label, "自身のHPが[条件２]%以下");
}

// A shown record resolves each code against its own list only, letter case ignored,
// and the labels keep their pairings as tabled (not by meaning).
TEST(FillChoiceLists, RecordCodesSelectTheirPairedLabels) {
  // The first three members are codes written into the record, the last three the labels that must
  // then be shown.
  struct Case {
    const char* state;
    const char* cancelable;
    const char* condition;
    const char* stateLabel;
    const char* cancelLabel;
    const char* conditionLabel;
  };
  // Pairing goes by row: BERSERK_ST is row 1 of List1A, so it shows row 1 of Combo1A, 移動時, and
  // RMOVE_ST in row 5 shows 戦闘終了時. The first case has "0" in two fields, which must give 可能 in one
  // list and 無条件 in the other. The last repeats tabled codes in lower case.
  const Case cases[] = {
      {"BERSERK_ST", "0", "0", "移動時", "可能", "無条件"},
      {"RMOVE_ST", "NO_DISPEL", "IF_SKILLUSE", "戦闘終了時", "不可", "[条件２]を使用された場合"},
      {"search_st", "no_dispel", "if_hiding", "索敵時", "不可", "ハイディング中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // A new harness for each case, so no selection left by the case before can make this one pass.
    fixture::EditorHarness h;
    fixture::Records records = fixture::standardSkillDatabase();
    // The test never moves to another page, so the replaced record has to be the one shown after
    // the start. The codes under test are its second, eighth and ninth fields.
    records[1] = {"BLUE_MOCHI", c.state, "WP_STRIKE",  "1",         "1",
                  "1",          "1",     c.cancelable, c.condition, "5"};
    // Written before the start, which is when the editor reads the records it shows.
    fixture::writeItemFile(h.databaseFile(), records);
    h.start();
    EXPECT_EQ(h.form.Combo1A.text(), c.stateLabel);
    EXPECT_EQ(h.form.Combo1D.text(), c.cancelLabel);
    EXPECT_EQ(h.form.Combo1E.text(), c.conditionLabel);
    fixture::expectInvariants(h.form, h.table());
  }
}

}  // namespace
