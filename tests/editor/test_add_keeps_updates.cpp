// An add never drops an update not saved yet: in place the updates stay in the
// table, still unsaved; after another program changed the file they are carried
// onto the table read again where their records still hold what the editor read,
// and an update that cannot be placed is named in a question before anything is
// appended.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "db/skill_database.h"
#include "editor/commands/command_messages.h"
#include "editor/form/current_values.h"
#include "rules/fields.h"

#include "editor/form/record_list.h"
#include "editor_harness.h"
#include "records_by_number.h"

namespace {

using fixture::EditorHarness;
using ui::MessageResult;

// Each message as a letter: Q the add's question, C the question about updates
// that cannot be carried, I the add's information, F a failure, ? anything else.
std::string lettersOf(const std::vector<ui::Message>& shown) {
  std::string letters;
  for (const ui::Message& m : shown) {
    if (m.text == editor::addQuestion().text)
      letters += 'Q';
    else if (m.text == editor::addedInformation().text)
      letters += 'I';
    else if (m.buttons == ui::MessageButtons::YesNo && m.defaultButton == MessageResult::No)
      letters += 'C';
    else if (m.buttons == ui::MessageButtons::Ok && m.icon == ui::MessageIcon::Exclamation)
      letters += 'F';
    else
      letters += '?';
  }
  return letters;
}

std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

const std::string kPage2Line =
    "STINGER,BERSERK_ST,FR_FIREBALL,3,500,1500,10000,NO_DISPEL,IF_HP,50\r\n";
const std::string kPage3Line = "leaf_worm,rmove_st,lt_mend,2,100,0,0,no_dispel,if_hp,30\r\n";
const fixture::Items kTheirs{"LEAF_WORM", "IDLE_ST", "WP_STRIKE", "1", "1",
                             "1",         "1",       "0",         "0", "0"};

// Another program gives the record of page 2 (updated to 888) the rate 555.
std::string theyRewritePage2(const std::string& bytes) {
  return replaced(bytes, kPage2Line,
                  "STINGER,BERSERK_ST,FR_FIREBALL,3,555,1500,10000,NO_DISPEL,IF_HP,50\r\n");
}

struct AddCase {
  const char* name;
  // What another program does to the file's bytes before the add (none: nothing).
  std::function<std::string(const std::string&)> otherProgram;
  MessageResult carryAnswer;  // to the question about updates that cannot be carried
  const char* messages;       // lettersOf what was shown from the add's question on
  bool appended;              // the file gained the added line
  const char* page1Rate;      // in the table afterwards
  const char* page2Rate;
  bool unsaved;
};

class AddWithUnsavedUpdates : public testing::TestWithParam<AddCase> {};

TEST_P(AddWithUnsavedUpdates, KeepsThemOrAsksBeforeLosingAny) {
  const AddCase& c = GetParam();
  EditorHarness h;
  h.start();
  fixture::enterRateAndUpdate(h, 1, "777");
  fixture::enterRateAndUpdate(h, 2, "888");
  std::string theirs = fixture::readBytes(h.databaseFile());
  if (c.otherProgram) {
    theirs = c.otherProgram(theirs);
    if (theirs.empty())
      std::filesystem::remove(h.databaseFile());
    else
      fixture::writeBytes(h.databaseFile(), theirs);
  }
  h.showPage(3);
  const int32_t recordsBefore = h.table().recordCount();
  const db::SkillRecord added = editor::currentValues(h.form);
  h.messages.answers = {MessageResult::Yes, c.carryAnswer};
  h.form.Command2.click();

  EXPECT_EQ(lettersOf(h.messages.shown), c.messages);
  const std::string ours = db::joinFields(added) + "\r\n";  // plain ASCII: the same in CP932
  if (!theirs.empty()) {
    EXPECT_EQ(fixture::readBytes(h.databaseFile()), c.appended ? theirs + ours : theirs);
  }
  // The table is the file's (read again or not) once the add has told it is done.
  const bool done = std::string(c.messages).ends_with('I');
  if (done) {
    EXPECT_EQ(testsupport::recordAt(h.table(), h.table().recordCount()), added);
    EXPECT_EQ(h.form.Text0.text(), std::to_string(h.table().recordCount() - 1));
  } else {
    EXPECT_EQ(h.table().recordCount(), recordsBefore);
  }
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), c.page1Rate);
  EXPECT_EQ(testsupport::fieldAt(h.table(), 3, db::kRate), c.page2Rate);
  EXPECT_EQ(h.editor->hasUnsavedChanges(), c.unsaved);
  h.showPage(1);
  EXPECT_EQ(h.form.Text1P.text(), c.page1Rate);
  fixture::expectInvariants(h.form, h.table());

  if (!c.unsaved || !done) return;
  // Closing asks; the save writes what the table holds.
  h.messages.shown.clear();
  h.messages.answers = {MessageResult::Cancel};
  EXPECT_FALSE(h.editor->mayClose());
  EXPECT_EQ(h.messages.shown.size(), 1u);
  h.form.Command3.click();
  EXPECT_FALSE(h.editor->hasUnsavedChanges());
  const rules::LoadedDatabase saved = rules::readSkillDatabase(h.databaseFile());
  EXPECT_EQ(testsupport::fieldAt(saved.table, 2, db::kRate), c.page1Rate);
  EXPECT_EQ(testsupport::fieldAt(saved.table, 3, db::kRate), c.page2Rate);
  EXPECT_EQ(saved.table.recordCount(), h.table().recordCount());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddWithUnsavedUpdates,
    testing::Values(
        AddCase{"InPlace", nullptr, MessageResult::No, "QI", true, "777", "888", true},
        AddCase{"AfterAnotherProgramAppended",
                [](const std::string& bytes) { return bytes + fixture::lineBytes(kTheirs); },
                MessageResult::No, "QI", true, "777", "888", true},
        AddCase{"AfterAnotherProgramRewroteARecordNotUpdated",
                [](const std::string& bytes) {
                  return replaced(bytes, kPage3Line,
                                  "leaf_worm,rmove_st,lt_mend,2,101,0,0,no_dispel,if_hp,30\r\n");
                },
                MessageResult::No, "QI", true, "777", "888", true},
        AddCase{"AnUpdatedRecordRewrittenAndTheQuestionCancelled", theyRewritePage2,
                MessageResult::No, "QC", false, "777", "888", true},
        AddCase{"AnUpdatedRecordRewrittenAndTheLossAgreed", theyRewritePage2, MessageResult::Yes,
                "QCI", true, "777", "555", true},
        AddCase{"BothUpdatedRecordsMovedByARemovalBefore",
                [](const std::string& bytes) {
                  return replaced(bytes, "BLUE_MOCHI,IDLE_ST,WP_STRIKE,5,1000,0,5000,0,0,0\r\n",
                                  "");
                },
                MessageResult::Yes, "QCI", true, "500", "100", false},
        AddCase{"AFailedReloadKeepsTheTable",
                // A record cut short: no table, with the added line or without.
                [](const std::string& bytes) {
                  return bytes.substr(0, bytes.find("\r\n") + 2) + "A,B,C\r\n";
                },
                MessageResult::Yes, "QCIF", true, "777", "888", true},
        AddCase{"TheFileGone", [](const std::string&) { return std::string(); }, MessageResult::No,
                "QF", false, "777", "888", true}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// The question names the updates it would lose in the window's words: their
// pages, the captions of the fields they change, the values before and after.
TEST(AddWithUnsavedUpdates, TheQuestionNamesThePagesItWouldLose) {
  EditorHarness h;
  h.start();
  fixture::enterRateAndUpdate(h, 1, "777");
  fixture::enterRateAndUpdate(h, 2, "888");
  fixture::enterRateAndUpdate(h, 3, "999");
  std::string bytes = fixture::readBytes(h.databaseFile());
  bytes = replaced(bytes, kPage2Line, "");
  fixture::writeBytes(h.databaseFile(), bytes);
  h.messages.answers = {MessageResult::Yes, MessageResult::No};
  h.form.Command2.click();
  ASSERT_EQ(lettersOf(h.messages.shown), "QC");
  EXPECT_NE(h.messages.shown[1].text.find("2 件"), std::string::npos) << h.messages.shown[1].text;
  const std::string rate(rules::fieldCaption(db::kRate));
  for (const std::string& named : {"ページ 2 の更新: " + rate + " 500 → 888",
                                   std::string("ページ 3 の更新: "), rate + " 100 → 999"})
    EXPECT_NE(h.messages.shown[1].text.find(named), std::string::npos) << h.messages.shown[1].text;
  EXPECT_EQ(h.messages.shown[1].text.find("ページ 1 "), std::string::npos)
      << h.messages.shown[1].text;
}

}  // namespace
