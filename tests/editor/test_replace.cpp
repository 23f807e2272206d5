// すべて置換: the rules a value must pass (those of the window's editors), the
// records that refuse a value of their own, the question, the change as one undo
// step that the save writes, and a replacement cancelled or overtaken by an edit
// while it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/commands/command_messages.h"
#include "editor/commands/replace_rules.h"
#include "editor/listeners/unsaved_marks.h"
#include "editor_harness.h"
#include "journal/journal_format.h"
#include "named_cases.h"
#include "records_by_number.h"

namespace {

using fixture::EditorHarness;
using ui::MessageResult;

// One value offered to one field. The field is given by its db index, the value as the text a user
// would type, so unfit text such as "abc" can be tried as well.
struct RuleCase {
  const char* name;
  int field;
  const char* value;
  const char* refusal;  // a part of the reason; empty: the value is taken
};

class ValueRules : public testing::TestWithParam<RuleCase> {};

// The rules are asked directly, without the find window, a search or a matching record, so a
// refusal here depends on the field and the value alone.
TEST_P(ValueRules, AreTheWindowsEditors) {
  EditorHarness h;
  h.start();
  const RuleCase& c = GetParam();
  const editor::ReplaceRules rules(h.form, c.field, c.value);
  // The empty case needs its own branch: find("") succeeds at position 0 of every text, so the
  // search below would pass even for a value that was refused.
  if (std::string_view(c.refusal).empty()) {
    EXPECT_EQ(rules.valueRefusal(), "");
  } else {
    // Only a part of the reason is compared, enough to show which rule refused the value while the
    // rest of the wording stays free.
    EXPECT_NE(rules.valueRefusal().find(c.refusal), std::string::npos) << rules.valueRefusal();
  }
}

// Limits are tried on both sides where that matters: a delay of 3600000 is taken and 3600001
// refused. The levels 11, 2.5 and -1 must all be refused by the list of levels, not by a rule
// about numbers.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueRules,
    testing::Values(
        RuleCase{"ARate", db::kRate, "500", ""},
        RuleCase{"ARateAboveItsLimit", db::kRate, "10001", "上限の 10000"},
        RuleCase{"ARateThatIsNoNumber", db::kRate, "abc", "数値ではありません"},
        RuleCase{"ARateWithABlank", db::kRate, " 5", "前後の空白"},
        RuleCase{"ACommaInANumber", db::kCastTime, "1,0", "カンマ"},
        RuleCase{"TheLongestDelay", db::kDelay, "3600000", ""},
        RuleCase{"ADelayAboveItsLimit", db::kDelay, "3600001", "上限の 3600000"},
        RuleCase{"AState", db::kState, "RUSH_ST", ""},
        RuleCase{"AStateSpeltOtherwise", db::kState, "rush_st", "一覧では「RUSH_ST」"},
        RuleCase{"AStateNotInTheList", db::kState, "FLY_ST", "一覧にありません"},
        RuleCase{"AMonster", db::kMonsterLink, "STINGER", ""},
        RuleCase{"TheMonsterTablesHeader", db::kMonsterLink, "monsterLink", "見出し"},
        RuleCase{"ASkill", db::kSkillId, "LT_MEND", ""},
        RuleCase{"ASkillNotInTheTable", db::kSkillId, "NO_SKILL", "一覧にありません"},
        RuleCase{"ALevel", db::kSkillLevel, "3", ""},
        RuleCase{"ALevelAboveTheList", db::kSkillLevel, "11", "レベルの一覧"},
        RuleCase{"AFractionalLevel", db::kSkillLevel, "2.5", "レベルの一覧"},
        RuleCase{"NoLevel", db::kSkillLevel, "-1", "レベルの一覧"},
        RuleCase{"AnInterruption", db::kCancelable, "NO_DISPEL", ""},
        RuleCase{"AConditionNotInTheList", db::kCondition, "IF_NOTHING", "一覧にありません"},
        RuleCase{"AConditionValue", db::kConditionValue, "77", ""},
        RuleCase{"AConditionValueWithBlanks", db::kConditionValue, "77 ", "前後の空白"},
        RuleCase{"AControlCharacter", db::kConditionValue, "7\t7", "制御文字"},
        RuleCase{"ACharacterOutsideTheCodePage", db::kConditionValue, "\U0001F600", "シフトJIS"}),
    testsupport::caseName);

using fixture::prepareReplacement;

// Rows count from 0 and agree with the pages the tests name: the record on page 3 is row 3 here,
// and record number 4 in the table.
std::vector<int32_t> markedRows(const ui::ListBox& list) {
  std::vector<int32_t> rows;
  for (int32_t row = 0; row < list.count(); ++row)
    if (!list.entryMark(row).empty()) rows.push_back(row);
  return rows;
}

// Every record of the table with its values, by page.
std::vector<db::SkillRecord> recordsOf(const db::SkillTable& table) {
  std::vector<db::SkillRecord> records;
  // Record numbers start at 1 and the vector at 0, so record n lands at index n - 1. Index and
  // page number are therefore the same, which the tests below use to pick a record by its page.
  for (int32_t record = 1; record <= table.recordCount(); ++record)
    records.push_back(testsupport::recordAt(table, record));
  return records;
}

// Two refusals that depend on the matching records and one that depends on the value alone. All
// three must end in a single message, with the table, the undo history and the modified state
// untouched.
TEST(Replace, RecordsThatRefuseTheValueAreNamedAndNothingChanges) {
  struct Case {
    const char* name;
    const char* text;
    // The text is looked for in searchField, while the new value goes into field. The two differ
    // in each case here: records are found by their monster and changed in another field.
    int searchField;
    int field;
    const char* value;
    std::vector<const char*> named;  // parts of the message
  };
  // One unfit record stops the whole replacement. In the second case level 3 on page 2 would be
  // within LT_MEND's maximum of 5, but level 8 on page 8 is not, so neither record is changed.
  const Case cases[] = {
      // BLUE_MOCHI's pages: LT_MEND (maximum 5) on page 6, MB_SPLIT (2.5) on page 11.
      {"a level above the skill's maximum",
       "BLUE_MOCHI",
       db::kMonsterLink,
       db::kSkillLevel,
       "7",
       {"2 件のレコード", "ページ 6: スキル LT_MEND の最大レベルは 5",
        "ページ 11: スキル MB_SPLIT"}},
      // STINGER's pages: level 3 on page 2, level 8 on page 8.
      {"a skill whose maximum is below the level",
       "STINGER",
       db::kMonsterLink,
       db::kSkillId,
       "LT_MEND",
       {"1 件のレコード", "ページ 8: レベル 8 は LT_MEND の最大レベル 5"}},
      {"a value no record takes",
       "STINGER",
       db::kMonsterLink,
       db::kRate,
       "99999",
       {"「スキル使用確立」", "上限の 10000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    h.start();
    const std::vector<db::SkillRecord> before = recordsOf(h.table());
    prepareReplacement(h, c.text, c.searchField, c.field, c.value);
    // With Yes waiting, a replacement that asked instead of refusing would go through, and the
    // comparison of the records below would catch it.
    h.messages.answers = {MessageResult::Yes};  // were it asked
    h.form.findWindow.replaceAll.click();
    // This must be an ASSERT, since the lines after it read shown[0].
    ASSERT_EQ(h.messages.shown.size(), 1u) << "refused without a question";
    for (const char* part : c.named)
      EXPECT_NE(h.messages.shown[0].text.find(part), std::string::npos)
          << part << " in " << h.messages.shown[0].text;
    EXPECT_NE(h.messages.shown[0].text.find("何も置換していません"), std::string::npos);
    EXPECT_EQ(recordsOf(h.table()), before);
    EXPECT_FALSE(h.form.mnuEditUndo.enabled());
    EXPECT_FALSE(h.form.window.modified());
  }
}

// One run through the life of a replacement: question, change, undo, redo and save. Each stage
// starts from the state the one before it left, so their order matters.
TEST(Replace, AsksThenChangesTheFieldOfEveryMatchAsOneUndoStep) {
  EditorHarness h;
  h.start();
  const std::vector<db::SkillRecord> before = recordsOf(h.table());
  // LT_MEND stands on pages 3 (as lt_mend), 6 and 8; its delays are 0, 10 and 10.
  prepareReplacement(h, "LT_MEND", db::kSkillId, db::kDelay, "2000");
  // Page 1 is not among the matches, so the replacement has to find its records in the table and
  // not through the page on show.
  h.showPage(1);
  h.messages.answers = {MessageResult::Yes};
  // The whole replacement is over when click returns, since the checks follow at once.
  // HeldReplacement below sets another background to stop it midway.
  h.form.findWindow.replaceAll.click();

  ASSERT_EQ(h.messages.shown.size(), 1u);
  const ui::Message& asked = h.messages.shown[0];
  EXPECT_EQ(asked.buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(asked.defaultButton, MessageResult::No);
  // The old delays are 0, 10 and 10, so there is no single old value to quote, and the question
  // must say that the value differs by record.
  for (const char* part :
       {"「使用スキル」で「LT_MEND」に一致する 3 件のレコード",
        "「スキル再使用可能までの時間(ms単位)」", "レコードごとの値", "「2000」"})
    EXPECT_NE(asked.text.find(part), std::string::npos) << part << " in " << asked.text;

  // The expected table is the old one with three delays altered, so a change to another field or
  // record fails the comparison too.
  std::vector<db::SkillRecord> replaced = before;
  for (const int32_t page : {3, 6, 8}) replaced[static_cast<size_t>(page)].delay = "2000";
  EXPECT_EQ(recordsOf(h.table()), replaced) << "that field of those records, nothing else";
  EXPECT_EQ(markedRows(h.form.List1N), (std::vector<int32_t>{3, 6, 8}));
  EXPECT_TRUE(h.form.window.modified());
  EXPECT_TRUE(h.form.MunFileSave.enabled());
  EXPECT_EQ(h.form.findWindow.notice.caption(),
            "3 件のレコードの「スキル再使用可能までの時間(ms単位)」を「2000」にしました");
  fixture::expectInvariants(h.form, h.table());

  h.form.mnuEditUndo.click();
  EXPECT_EQ(recordsOf(h.table()), before);
  EXPECT_TRUE(markedRows(h.form.List1N).empty());
  EXPECT_FALSE(h.form.window.modified());
  EXPECT_FALSE(h.form.mnuEditUndo.enabled()) << "one step";
  // The redo makes the table differ from the file again, so the save below has the replacement to
  // write.
  h.form.mnuEditRedo.click();
  EXPECT_EQ(recordsOf(h.table()), replaced);

  h.form.MunFileSave.click();
  // The expected bytes are built from the records in table order, one line each, beginning with
  // record 1, and do not rely on the editor's own writer.
  std::string expected;
  for (const db::SkillRecord& r : replaced) {
    fixture::Items items;
    for (int f = 0; f < db::kSkillFieldCount; ++f) items.push_back(r[f]);
    expected += fixture::lineBytes(items);
  }
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), expected);
  EXPECT_FALSE(h.form.window.modified());
}

TEST(Replace, NoAnswerAndNoMatchChangeNothing) {
  struct Case {
    const char* name;
    const char* text;
    const char* said;
  };
  for (const Case& c : {Case{"the question's default", "LT_MEND", "置換してよろしいですか"},
                        Case{"no match", "NO_SUCH_SKILL", "一致するレコードはありません"}}) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    h.start();
    const std::vector<db::SkillRecord> before = recordsOf(h.table());
    prepareReplacement(h, c.text, db::kSkillId, db::kRate, "1");
    // No answer was queued, so the first case's question falls to its default button, which is No.
    // The second case never gets as far as a question.
    h.form.findWindow.replaceAll.click();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.shown[0].text.find(c.said), std::string::npos);
    EXPECT_EQ(recordsOf(h.table()), before);
    EXPECT_FALSE(h.form.mnuEditUndo.enabled());
    EXPECT_TRUE(h.form.findWindow.replaceAll.enabled()) << "ready for the next one";
  }
}

// A replacement whose work waits until the test lets it run.
struct HeldReplacement : EditorHarness {
  HeldReplacement() {
    // The background and the journal folder have to be set before start(), so that the editor
    // starts with them.
    background = &work;
    journalFolder = dir / "state" / "skill-npc-editor";
    start();
    // Taken before the click, so it holds the table as it was before the replacement.
    before = recordsOf(table());
    prepareReplacement(*this, "LT_MEND", db::kSkillId, db::kDelay, "2000");
    messages.answers = {MessageResult::Yes};
    form.findWindow.replaceAll.click();
    // The click has only begun the search, which waits in work. The replacement already counts as
    // running and a second one cannot be started.
    EXPECT_TRUE(editor->replacement().running());
    EXPECT_FALSE(form.findWindow.replaceAll.enabled());
    EXPECT_TRUE(work.finishNext());  // the search: then the question, then the first part
    EXPECT_EQ(messages.shown.size(), 1u);
  }
  ui::ScriptedBackgroundWork work;
  std::vector<db::SkillRecord> before;
};

TEST(Replace, CancelledWhileItRunsLeavesTheTableAsItWas) {
  HeldReplacement h;
  // The question has been answered and the first part is still waiting. Letting that part finish
  // after the cancel must not bring its result into the table.
  h.form.findWindow.cancel.click();
  h.work.finishAll();
  EXPECT_FALSE(h.editor->replacement().running());
  EXPECT_EQ(recordsOf(h.table()), h.before);
  EXPECT_FALSE(h.form.mnuEditUndo.enabled());
  EXPECT_FALSE(h.form.window.modified());
  EXPECT_EQ(h.form.findWindow.notice.caption(), "置換を中止しました。レコードは変わっていません");
  EXPECT_FALSE(h.form.findWindow.progress.visible());
  EXPECT_TRUE(h.form.findWindow.replaceAll.enabled());
  EXPECT_TRUE(markedRows(h.form.List1N).empty());
  // Synced first, so that a missing folder means no entry was made and not that one was still on
  // its way.
  h.editor->syncJournal();
  EXPECT_FALSE(std::filesystem::exists(h.journalFolder)) << "nothing was journalled";
}

// Made, the replacement waits for its entry of the journal to be on the disk before
// it ends: until then it says so, and there is nothing left to cancel.
TEST(Replace, EndsOnceItsJournalEntryIsOnTheDisk) {
  HeldReplacement h;
  ASSERT_TRUE(h.work.finishNext());  // the only part, then the change made
  // The table already holds the change while the replacement still counts as running: the two end
  // at different moments.
  EXPECT_NE(recordsOf(h.table()), h.before);
  EXPECT_TRUE(h.editor->replacement().running());
  EXPECT_TRUE(h.editor->busy());
  EXPECT_EQ(h.form.findWindow.notice.caption(), "編集の控えに書いています…");
  EXPECT_FALSE(h.form.findWindow.cancel.visible());
  EXPECT_FALSE(h.form.findWindow.replaceAll.enabled());
  h.work.finishAll();  // the wait for the disk
  EXPECT_FALSE(h.editor->replacement().running());
  EXPECT_EQ(h.form.findWindow.notice.caption(),
            "3 件のレコードの「スキル再使用可能までの時間(ms単位)」を「2000」にしました");
  std::vector<std::filesystem::path> journals;
  for (const auto& entry : std::filesystem::directory_iterator(h.journalFolder))
    journals.push_back(entry.path());
  ASSERT_EQ(journals.size(), 1u);
  // The file is read back from the disk through the journal's reader, so this checks what was
  // stored and not what the editor holds in memory.
  const auto reading = journal::readJournal(fixture::readBytes(journals[0]));
  ASSERT_TRUE(reading.readable) << reading.rejection;
  ASSERT_EQ(reading.entries.size(), 1u) << "one entry for the whole replacement";
  // The three changed records share one batch entry, just as they share one undo step.
  EXPECT_EQ(reading.entries[0].kind, journal::ChangeKind::Batch);
  EXPECT_EQ(reading.entries[0].batch->records.count(), 3u);
}

TEST(Replace, AnEditWhileItRunsIsKeptAndTheReplacementIsNotMade) {
  HeldReplacement h;
  // The edit touches the rate on page 1, neither a matching record nor the replaced field. It
  // still stops the replacement, because a batch prepared on an earlier copy of the table would
  // drop the edit.
  fixture::enterRateAndUpdate(h, 1, "4321");
  h.work.finishAll();
  // The first message is the question from the constructor, the second tells that the replacement
  // was overtaken.
  ASSERT_EQ(h.messages.shown.size(), 2u);
  EXPECT_EQ(h.messages.shown[1].text, editor::replacementOvertaken().text);
  std::vector<db::SkillRecord> updated = h.before;
  updated[1].rate = "4321";
  EXPECT_EQ(recordsOf(h.table()), updated);
  // One undo takes back the update and must leave the history empty, which shows that the
  // abandoned replacement added no step.
  h.form.mnuEditUndo.click();
  EXPECT_FALSE(h.form.mnuEditUndo.enabled()) << "the update was the only step";
}

}  // namespace
