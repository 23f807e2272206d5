/*
 * Builds the small data set that the editor tests run on and drives a real editor over it through
 * its form, the way a user would. The harness constructor writes three files into a fresh
 * directory, a test may then change files or set the harness's pointers, and start() reads those
 * settings once to construct the editor and run its startup. Helpers type and click through the
 * form's controls, and the checks at the end compare those controls with each other and with the
 * table. A page number is one less than the table's record number, because record 1 is the header.
 */
#include "editor_harness.h"

#include <utility>

#include <gtest/gtest.h>

#include "db/skill_record.h"
#include "records_by_number.h"
#include "rules/number_text.h"

namespace fixture {

Records standardSkillNames() {
  return {{"WP_STRIKE", "強打", "10"},         {"FR_FIREBALL", "火の玉", "10"},
          {"LT_MEND", "いやしの光", "5"},      {"MB_CALLPACK", "召喚", "1"},
          {"MB_WOBBLE", "謎のスキル", "不明"}, {"MB_SPLIT", "半端なスキル", "2.5"}};
}

Records standardMonsters() {
  return {monsterRecord("monsterId", "monsterLink", "monsterName"),
          monsterRecord("1002", "BLUE_MOCHI", "青いモチモチ"),
          monsterRecord("1004", "STINGER", "森のハチ"),
          monsterRecord("1007", "LEAF_WORM", "ハムシ")};
}

Items standardHeader() {
  return {"monsterLink", "state", "skillId",    "skillLevel", "rate",
          "castTime",    "delay", "cancelable", "condition",  "conditionValue"};
}

// The position in this list is the page number: the header has index 0, so the record at index 6,
// LT_MEND at level 9, is page 6, kLevelAboveMaximum. Inserting or reordering a record shifts the
// pages, so StandardPage has to change with it.
Records standardSkillDatabase() {
  return {
      standardHeader(),
      {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", "1000", "0", "5000", "0", "0", "0"},
      {"STINGER", "BERSERK_ST", "FR_FIREBALL", "3", "500", "1500", "10000", "NO_DISPEL", "IF_HP",
       "50"},
      {"leaf_worm", "rmove_st", "lt_mend", "2", "100", "0", "0", "no_dispel", "if_hp", "30"},
      {"NOBODY", "BOGUS_ST", "NO_SKILL", "4", "0", "0", "0", "MAYBE", "IF_NOTHING", "zz"},
      {"monsterLink", "IDLE_ST", "WP_STRIKE", "1", "1", "1", "1", "0", "0", "0"},
      {"BLUE_MOCHI", "IDLE_ST", "LT_MEND", "9", "10", "10", "10", "0", "0", "0"},
      {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "8", "10", "10", "10", "0", "0", "0"},
      {"STINGER", "IDLE_ST", "LT_MEND", "8", "10", "10", "10", "0", "0", "0"},
      {"BLUE_MOCHI", "DEAD_ST", "WP_STRIKE", "1", "10", "10", "10", "0", "0", "77"},
      {"BLUE_MOCHI", "SEARCH_ST", "MB_WOBBLE", "7", "10", "10", "10", "0", "0", "0"},
      {"BLUE_MOCHI", "IDLE_ST", "MB_SPLIT", "3", "10", "10", "10", "0", "0", "0"},
  };
}

EditorHarness::EditorHarness() : data(dir / "data") {
  std::filesystem::create_directory(data);
  writeItemFile(databaseFile(), standardSkillDatabase());
  writeItemFile(skillNameFile(), standardSkillNames());
  writeItemFile(monsterFile(), standardMonsters());
}

EditorHarness::~EditorHarness() = default;

ui::MessageResult BoxesWhileAJobEnds::show(const ui::Message& message) {
  const ui::MessageResult answer = ScriptedMessageBoxes::show(message);
  // std::exchange empties meanwhile before the call, so a message shown from inside the callback
  // cannot start it a second time. An empty under is found at position 0 of every text and so
  // matches the first message.
  if (meanwhile && message.text.find(under) != std::string::npos) std::exchange(meanwhile, {})();
  return answer;
}

// The pointers must be set before start(), which reads them when it constructs the editor. The
// harness doesn't own either object, so both have to outlive the editor's use of them.
void startHeld(EditorHarness& h, ui::MessageBoxes& boxes, ui::ScriptedBackgroundWork& background) {
  h.boxes = &boxes;
  h.background = &background;
  h.start();
  background.finishAll();
}

// The page is shown first so that the rate goes into that page's record. The click changes the
// table only; the file keeps its old rate until a save.
void enterRateAndUpdate(EditorHarness& h, int32_t page, const char* rate) {
  h.showPage(page);
  h.form.Text1P.focusIn();
  h.form.Text1P.userEdit(rate);
  h.form.Text1P.focusOut();
  h.form.Command1.click();
}

void prepareReplacement(EditorHarness& h, const char* text, int searchField, int field,
                        const char* value) {
  ui::FindForm& w = h.form.findWindow;
  w.text.userEdit(text);
  // The search list has one entry ahead of the fields and the replace list has none: field 4 is
  // entry 5 here but entry 4 in replaceField.
  w.field.userSelect(1 + searchField);
  w.replaceField.userSelect(field);
  w.replaceText.userEdit(value);
  // A failed ASSERT leaves only this helper, and the calling test runs on.
  ASSERT_TRUE(w.replaceAll.enabled());
}

void EditorHarness::start() {
  // Being static, the inline worker is shared by all harnesses and outlives every editor that a
  // test creates.
  static ui::InlineBackgroundWork inlineWork;
  editor = std::make_unique<editor::SkillEditor>(
      form, boxes ? *boxes : messages, data, background ? *background : inlineWork, journalFolder);
  editor->startup();
}

std::string previewOf(const db::SkillTable& table, int32_t record) {
  std::string preview;
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    if (f > 0) preview += ' ';
    preview += testsupport::fieldAt(table, record, f);
  }
  return preview;
}

void expectInvariants(const ui::FrSkillNPC& f, const db::SkillTable& table) {
  EXPECT_EQ(f.Combo1N.listIndex(), f.List1N2.listIndex());
  EXPECT_EQ(f.Combo1ID.listIndex(), f.List1N2.listIndex());
  EXPECT_NE(f.List1N2.listIndex(), 0) << "the monster group rests on entry 0";
  EXPECT_EQ(f.Combo1A.listIndex(), f.List1A.listIndex());
  EXPECT_EQ(f.Combo1D.listIndex(), f.List1D.listIndex());
  EXPECT_EQ(f.Combo1E.listIndex(), f.List1E.listIndex());
  EXPECT_EQ(f.Combo1F.listIndex(), f.List1F.listIndex());
  EXPECT_EQ(f.Combo1B.listIndex(), f.List1B.listIndex());
  EXPECT_EQ(f.List1C.listIndex(), f.List1B.listIndex());
  EXPECT_EQ(f.Text1CM.text(), f.List1C.text());

  // ASSERT rather than EXPECT, since the checks below dereference the page.
  const auto page = rules::parsePageNumber(f.Text0.text());
  ASSERT_TRUE(page.has_value()) << "Text0 reads \"" << f.Text0.text() << "\"";
  EXPECT_GE(*page, 1);
  // The standard data has 12 records, so its pages run from 1 to 11.
  EXPECT_LE(*page, table.recordCount() - 1);
  EXPECT_EQ(f.Slider0.Value(), *page);
  EXPECT_EQ(f.List1N.listIndex(), *page);
  // An update leaves the preview line as it was until a page is shown, so a test that has just
  // updated the current record must show a page before calling this.
  EXPECT_EQ(f.Label1NA.caption(), previewOf(table, *page + 1));
}

namespace {
// Checks one shown value where the case states it; an unset value is not checked.
template <typename Expected, typename Actual>
void expectIfStated(const std::optional<Expected>& expected, const Actual& actual,
                    const char* control) {
  // Tests whether a value is present, not what it is, so a stated index of 0 or an empty text is
  // still checked.
  if (expected) {
    EXPECT_EQ(actual, *expected) << control;
  }
}
}  // namespace

void expectShown(const ui::FrSkillNPC& f, const Shown& s) {
  expectIfStated(s.monster, f.List1N2.listIndex(), "List1N2");
  expectIfStated(s.label1N, f.Label1N.caption(), "Label1N");
  expectIfStated(s.state, f.List1A.listIndex(), "List1A");
  expectIfStated(s.stateLabel, f.Combo1A.text(), "Combo1A");
  expectIfStated(s.skill, f.List1B.listIndex(), "List1B");
  expectIfStated(s.maxLevel, f.Text1CM.text(), "Text1CM");
  expectIfStated(s.label1B, f.Label1B.caption(), "Label1B");
  expectIfStated(s.level, f.Combo1C.listIndex(), "Combo1C");
  expectIfStated(s.levelText, f.Text1C.text(), "Text1C");
  expectIfStated(s.cancel, f.List1D.listIndex(), "List1D");
  expectIfStated(s.condition, f.List1E.listIndex(), "List1E");
  expectIfStated(s.conditionValue, f.Text1F.text(), "Text1F");
}

}  // namespace fixture
