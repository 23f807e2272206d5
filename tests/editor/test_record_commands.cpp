// Update, add and save on real files: what each changes in the table, the file,
// the record list and the display.
#include <gtest/gtest.h>

#include "editor_harness.h"
#include "records_by_number.h"
#include "skill_table_peer.h"

namespace {

using fixture::EditorHarness;

const char* const kQuestion =
    "現在更新中のデータがあり、まだデータ保存していない場合も、その更新と削除は保存していない変更と"
    "して残ります(ファイルに書き込むのは追加するレコードだけです)\r\n"
    "現在編集されている項目内容を新たに追加します。よろしいですか？";
const char* const kInformation =
    "skill_npc_db.txt へ\r\n現在の編集内容で新たにモンスターを配置しました";

void expectQuestion(const ui::Message& m) {
  EXPECT_EQ(m.text, kQuestion);
  EXPECT_EQ(m.title, "新規項目追加");
  EXPECT_EQ(m.buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(m.icon, ui::MessageIcon::None);
  EXPECT_EQ(m.defaultButton, ui::MessageResult::Yes);
}

void expectInformation(const ui::Message& m) {
  EXPECT_EQ(m.text, kInformation);
  EXPECT_EQ(m.title, "skill-npc-editor");
  EXPECT_EQ(m.buttons, ui::MessageButtons::Ok);
  EXPECT_EQ(m.icon, ui::MessageIcon::None);
}

bool anyUpdated(const db::SkillTable& table) {
  for (int32_t r = 1; r <= table.recordCount(); ++r)
    if (table.heldWhole(table.idAt(r))) return true;
  return false;
}

void leaveWith(ui::TextBox& box, const char* text) {
  box.focusIn();
  box.userEdit(text);
  box.focusOut();
}

TEST(Update, ShowsOnTheRecordWhenPagedBackButNotInItsRow) {
  EditorHarness h;
  h.start();
  const std::string file = fixture::readBytes(h.databaseFile());
  leaveWith(h.form.Text1P, "777");
  h.form.Combo1A.userSelect(2);
  h.form.Combo1N.userSelect(3);
  h.form.Command1.click();
  h.form.Command1F.click();
  h.form.Command1D.click();
  EXPECT_EQ(h.form.Text0.text(), "1");
  EXPECT_EQ(h.form.Text1P.text(), "777");
  EXPECT_EQ(h.form.Combo1A.listIndex(), 2);
  EXPECT_EQ(h.form.Combo1N.listIndex(), 3);
  EXPECT_EQ(h.form.Label1NA.caption(), "LEAF_WORM RUSH_ST WP_STRIKE 5 777 0 5000 0 0 0");
  EXPECT_EQ(h.form.List1N.entry(1), "BLUE_MOCHI  WP_STRIKE");
  fixture::expectInvariants(h.form, h.table());
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), file) << "update wrote the file";
  EXPECT_TRUE(h.messages.shown.empty());
}

// The ten values come from the code lists as they stand: codes as the lists spell
// them, the empty text where nothing matched, entry 1 for an unknown monster, and
// the level as the limit left it. Where that rewrites a value the window cannot
// show, the update asks first; answered 画面の値で更新, it stores them so.
TEST(Update, StoresTheValuesAsTheFieldEditorsHoldThem) {
  struct Case {
    int32_t page;
    db::SkillRecord stored;
    bool asks;
  };
  const Case cases[] = {
      {fixture::kSmallLetters,
       {"LEAF_WORM", "RMOVE_ST", "LT_MEND", "2", "100", "0", "0", "NO_DISPEL", "IF_HP", "30"},
       false},
      {fixture::kNoMatch, {"BLUE_MOCHI", "", "", "4", "0", "0", "0", "", "", "zz"}, true},
      {fixture::kLevelAboveMaximum,
       {"BLUE_MOCHI", "IDLE_ST", "LT_MEND", "5", "10", "10", "10", "0", "0", "0"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EditorHarness h;
    h.start();
    h.showPage(c.page);
    h.messages.answers = {ui::MessageResult::Discard};
    h.form.Command1.click();
    EXPECT_EQ(h.messages.shown.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(testsupport::recordAt(h.table(), c.page + 1), c.stored);
    EXPECT_TRUE(h.form.MunFileSave.enabled());
    EXPECT_TRUE(h.form.Command3.enabled());
  }
}

TEST(Update, WithAnEmptyPageNumberOnlyEnablesSaving) {
  EditorHarness h;
  h.start();
  h.form.Text0.userEdit("");
  leaveWith(h.form.Text1P, "42");
  h.form.Command1.click();
  EXPECT_TRUE(h.form.MunFileSave.enabled());
  EXPECT_TRUE(h.form.Command3.enabled());
  EXPECT_FALSE(anyUpdated(h.table()));
}

// Digits an input method commits in full width are stored as the number they are,
// also when 更新 comes before the box is left.
TEST(Update, StoresFullWidthDigitsAsTheNumberTheyAre) {
  EditorHarness h;
  h.start();
  h.form.Text1P.focusIn();
  h.form.Text1P.userEdit("１２３");
  h.form.Text1CD.userEdit("－４５");
  h.form.Text1F.userEdit("７");
  h.form.Command1.click();
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), "123");
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kDelay), "-45");
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kConditionValue), "７");
}

// A page text that showPage ignores leaves the last page shown; that is the target.
TEST(Update, WithAPageTextThatIsNotANumberStoresIntoTheShownRecord) {
  EditorHarness h;
  h.start();
  h.showPage(2);
  h.form.Text0.userEdit("2x");
  leaveWith(h.form.Text1P, "42");
  h.form.Command1.click();
  EXPECT_EQ(testsupport::fieldAt(h.table(), 3, db::kRate), "42");
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), "1000");
}

// Saving is impossible before the first update; afterwards it stays possible.
TEST(Save, DisabledBeforeTheFirstUpdateThenWritesTheTable) {
  EditorHarness h;
  // Lines ended by LF alone: any save would rewrite them with CR LF.
  fixture::writeItemFile(h.databaseFile(), fixture::standardSkillDatabase(), "\n");
  h.start();
  const std::string loaded = fixture::readBytes(h.databaseFile());
  h.form.MunFileSave.click();  // Ctrl+W
  h.form.Command3.click();
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), loaded);

  leaveWith(h.form.Text1P, "777");
  h.form.Command1.click();
  h.form.MunFileSave.click();
  fixture::Records expected = fixture::standardSkillDatabase();
  expected[1][db::kRate] = "777";
  std::string saved;
  for (const fixture::Items& items : expected) saved += fixture::lineBytes(items);
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), saved);
  EXPECT_TRUE(h.form.MunFileSave.enabled());
  EXPECT_TRUE(h.form.Command3.enabled());
  EXPECT_TRUE(h.messages.shown.empty());

  // Command3 saves the same way.
  leaveWith(h.form.Text1P, "888");
  h.form.Command1.click();
  h.form.Command3.click();
  expected[1][db::kRate] = "888";
  saved.clear();
  for (const fixture::Items& items : expected) saved += fixture::lineBytes(items);
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), saved);
}

TEST(Add, AnsweredNoChangesNothing) {
  EditorHarness h;
  h.start();
  h.showPage(2);
  const std::string file = fixture::readBytes(h.databaseFile());
  h.messages.answers = {ui::MessageResult::No};
  h.form.Command2.click();
  ASSERT_EQ(h.messages.shown.size(), 1u);
  expectQuestion(h.messages.shown[0]);
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), file);
  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 1);
  EXPECT_EQ(h.form.Text0.text(), "2");
  EXPECT_EQ(h.form.List1N.entry(0), "Link ID Name");
}

TEST(Add, AnsweredYesAppendsOneLineAndShowsItAsTheLastPage) {
  EditorHarness h;
  h.start();
  h.showPage(fixture::kOtherExactCodes);
  const std::string file = fixture::readBytes(h.databaseFile());
  const int32_t count = h.table().recordCount();
  h.messages.answers = {ui::MessageResult::Yes};
  h.form.Command2.click();

  ASSERT_EQ(h.messages.shown.size(), 2u);
  expectQuestion(h.messages.shown[0]);
  expectInformation(h.messages.shown[1]);
  const fixture::Items added{"STINGER", "BERSERK_ST", "FR_FIREBALL", "3",     "500",
                             "1500",    "10000",      "NO_DISPEL",   "IF_HP", "50"};
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), file + fixture::lineBytes(added));
  EXPECT_EQ(h.table().recordCount(), count + 1);
  EXPECT_EQ(h.form.Slider0.Max(), count);
  EXPECT_EQ(h.form.Text0.text(), std::to_string(count));
  EXPECT_EQ(h.form.List1N.count(), count + 1);
  EXPECT_EQ(h.form.List1N.entry(0), "monsterLink  skillId");  // the header's own row
  EXPECT_EQ(h.form.List1N.entry(count), "STINGER  FR_FIREBALL");
  EXPECT_EQ(h.form.Combo1N.entry(0), "モンスター名");
  EXPECT_FALSE(h.form.MunFileSave.enabled());
  EXPECT_FALSE(h.form.Command3.enabled());
  fixture::expectInvariants(h.form, h.table());
}

TEST(Add, KeepsAnUpdateNotSavedYet) {
  EditorHarness h;
  h.start();
  const std::string file = fixture::readBytes(h.databaseFile());
  leaveWith(h.form.Text1P, "777");
  h.form.Command1.click();
  h.form.Command2.click();  // Yes, the default
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), "777");
  EXPECT_TRUE(h.editor->hasUnsavedChanges());
  const int32_t last = h.table().recordCount();
  EXPECT_EQ(testsupport::fieldAt(h.table(), last, db::kRate), "777");
  EXPECT_EQ(fixture::readBytes(h.databaseFile()),
            file + fixture::lineBytes({"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", "777", "0",
                                       "5000", "0", "0", "0"}));
}

// Update, save, add: the rows show what the saved file holds, as a reload from it
// would, and the file is not read again (its text is the one loaded at the start).
TEST(Add, AfterASaveTheRowShowsTheUpdate) {
  EditorHarness h;
  h.start();
  const char* const loadedText = db::SkillTableTextPeer::text(h.table()).data();
  h.form.Combo1N.userSelect(3);
  h.form.Command1.click();
  h.form.Command3.click();
  EXPECT_EQ(h.form.List1N.entry(1), "BLUE_MOCHI  WP_STRIKE");
  h.form.Command2.click();
  EXPECT_EQ(h.form.List1N.entry(1), "LEAF_WORM  WP_STRIKE");
  EXPECT_EQ(db::SkillTableTextPeer::text(h.table()).data(), loadedText);
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kMonsterLink), "LEAF_WORM");
  // An update after the add and a second add: the saved record keeps its saved
  // values in the file and in its row; the table keeps the update not saved yet.
  h.showPage(1);
  h.form.Combo1N.userSelect(4);
  h.form.Command1.click();
  const std::string updated = testsupport::fieldAt(h.table(), 2, db::kMonsterLink).data();
  h.form.Command2.click();
  EXPECT_EQ(h.form.List1N.entry(1), "LEAF_WORM  WP_STRIKE");
  EXPECT_NE(updated, "LEAF_WORM");
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kMonsterLink), updated);
  fixture::expectInvariants(h.form, h.table());
}

TEST(Save, AfterAnAddKeepsTheAddedRecordAndTheHeaderFirst) {
  EditorHarness h;
  h.start();
  h.showPage(fixture::kSmallLetters);
  h.form.Command2.click();
  const std::string afterAdd = fixture::readBytes(h.databaseFile());
  h.form.Command1.click();  // enables saving; stores the shown values unchanged
  h.form.MunFileSave.click();
  const std::string saved = fixture::readBytes(h.databaseFile());
  EXPECT_EQ(saved, afterAdd);
  EXPECT_TRUE(saved.starts_with(fixture::lineBytes(fixture::standardHeader())));
  EXPECT_TRUE(saved.ends_with(fixture::lineBytes(
      {"LEAF_WORM", "RMOVE_ST", "LT_MEND", "2", "100", "0", "0", "NO_DISPEL", "IF_HP", "30"})));
}

struct RefusalCase {
  const char* box;
  std::string value;
  const char* caption;
};

const RefusalCase kRefusals[] = {
    {"Text1F", "a,b", "使用条件２"},
    {"Text1F", "\"quoted", "使用条件２"},
    {"Text1F", "50€", "使用条件２"},
    {"Text1F", "\U0001F600", "使用条件２"},
    {"Text1P", "1\n2", "スキル使用確立"},
    {"Text1CT", "5,0", "詠唱時間"},
    {"Text1CD", "\r", "スキル再使用可能までの時間(ms単位)"},
    {"Text1F", "10\t20", "使用条件２"},
    {"Text1F", std::string("10\0", 3), "使用条件２"},
    {"Text1P", "\x7F", "スキル使用確立"},
};

void expectRefusal(const ui::Message& m, const char* caption) {
  EXPECT_EQ(m.title, "モンスタースキルDB 編集");
  EXPECT_EQ(m.icon, ui::MessageIcon::Exclamation);
  EXPECT_EQ(m.buttons, ui::MessageButtons::Ok);
  EXPECT_TRUE(m.text.starts_with(std::string("「") + caption + "」")) << m.text;
}

// A value that the line format cannot carry is refused whole: nothing is stored.
TEST(Refusal, UpdateStoresNothing) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(std::string(c.box) + " " + c.value);
    EditorHarness h;
    h.start();
    dynamic_cast<ui::TextBox&>(*h.form.control(c.box)).userEdit(c.value);
    h.form.Command1.click();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    expectRefusal(h.messages.shown[0], c.caption);
    EXPECT_FALSE(anyUpdated(h.table()));
    EXPECT_TRUE(h.form.MunFileSave.enabled());  // enabling comes first
  }
}

// Add refuses before it asks, and writes nothing.
TEST(Refusal, AddAsksNothingAndWritesNothing) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(std::string(c.box) + " " + c.value);
    EditorHarness h;
    h.start();
    const std::string file = fixture::readBytes(h.databaseFile());
    dynamic_cast<ui::TextBox&>(*h.form.control(c.box)).userEdit(c.value);
    h.form.Command2.click();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    expectRefusal(h.messages.shown[0], c.caption);
    EXPECT_EQ(fixture::readBytes(h.databaseFile()), file);
    EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 1);
  }
}

}  // namespace
