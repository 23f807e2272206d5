// Closing the window: it asks only while the table holds updates the file does
// not, and a save on closing keeps the window open unless it wrote the file.
#include <gtest/gtest.h>

#include <functional>

#include "editor/commands/command_messages.h"
#include "editor_harness.h"
#include "records_by_number.h"

namespace {

namespace fs = std::filesystem;
using fixture::EditorHarness;
using ui::MessageResult;

// Changes the rate of the shown record and stores it with 更新.
void updateRate(EditorHarness& h, const char* rate) {
  h.form.Text1P.userEdit(rate);
  h.form.Command1.click();
}

// Without updates the file does not hold, the window closes at once.
TEST(Closing, NothingUnsavedClosesWithoutAQuestion) {
  const std::pair<const char*, std::function<void(EditorHarness&)>> histories[] = {
      {"nothing done", [](EditorHarness&) {}},
      {"update with an empty page number",
       [](EditorHarness& h) {
         h.form.Text0.userEdit("");
         h.form.Command1.click();
       }},
      {"update then save",
       [](EditorHarness& h) {
         updateRate(h, "7");
         h.form.MunFileSave.click();
       }},
      {"a refused update", [](EditorHarness& h) { updateRate(h, "1,2"); }},
  };
  for (const auto& [name, history] : histories) {
    SCOPED_TRACE(name);
    EditorHarness h;
    h.start();
    history(h);
    const size_t shownBefore = h.messages.shown.size();
    EXPECT_TRUE(h.editor->mayClose());
    EXPECT_EQ(h.messages.shown.size(), shownBefore);
  }
}

// Each answer to the question, with the file's bytes and the table after it.
TEST(Closing, TheAnswerDecidesWhetherTheWindowClosesAndWhatTheFileHolds) {
  struct Case {
    MessageResult answer;
    bool closes;
    bool fileUpdated;
  };
  const Case cases[] = {
      {MessageResult::Save, true, true},
      {MessageResult::Discard, true, false},
      {MessageResult::Cancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    EditorHarness h;
    h.start();
    const std::string before = fixture::readBytes(h.databaseFile());
    updateRate(h, "4321");
    h.messages.answers = {c.answer};
    EXPECT_EQ(h.editor->mayClose(), c.closes);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    const ui::Message& question = h.messages.shown[0];
    EXPECT_EQ(question.buttons, ui::MessageButtons::SaveDiscardCancel);
    EXPECT_NE(question.text.find("skill_npc_db.txt"), std::string::npos);
    EXPECT_EQ(question.saveCaption, "保存して閉じる(&S)");
    EXPECT_EQ(question.discardCaption, "保存せずに閉じる(&N)");
    const std::string after = fixture::readBytes(h.databaseFile());
    EXPECT_EQ(after != before, c.fileUpdated);
    if (c.fileUpdated) {
      EXPECT_NE(after.find(",4321,"), std::string::npos);
    }
    EXPECT_EQ(testsupport::recordAt(h.table(), fixture::kExactCodes + 1).rate,
              "4321");  // kept in memory
  }
}

// Cancel keeps asking on the next close; a later update after a save asks again.
TEST(Closing, TheQuestionComesBackWhileUpdatesStayUnsaved) {
  EditorHarness h;
  h.start();
  updateRate(h, "11");
  h.messages.answers = {MessageResult::Cancel, MessageResult::Cancel};
  EXPECT_FALSE(h.editor->mayClose());
  EXPECT_FALSE(h.editor->mayClose());
  EXPECT_EQ(h.messages.shown.size(), 2u);
  h.form.MunFileSave.click();
  EXPECT_TRUE(h.editor->mayClose());
  updateRate(h, "12");
  h.messages.answers = {MessageResult::Cancel};
  EXPECT_FALSE(h.editor->mayClose());
  EXPECT_EQ(h.messages.shown.size(), 3u);
}

// Save on closing that cannot write: the save's own message, the window stays,
// the updates stay in memory and the question comes again.
TEST(Closing, AFailedSaveKeepsTheWindowOpen) {
  EditorHarness h;
  h.start();
  updateRate(h, "99");
  // The data folder replaced by a plain file: nobody, root included, can write there.
  const fs::path moved = h.dir / "data.moved";
  fs::rename(h.data, moved);
  fixture::writeBytes(h.data, "not a folder");
  h.messages.answers = {MessageResult::Save, MessageResult::Ok};
  EXPECT_FALSE(h.editor->mayClose());
  ASSERT_EQ(h.messages.shown.size(), 2u);
  EXPECT_EQ(h.messages.shown[1].text.rfind("skill_npc_db.txt を保存できませんでした", 0), 0u)
      << h.messages.shown[1].text;
  EXPECT_EQ(testsupport::recordAt(h.table(), fixture::kExactCodes + 1).rate, "99");

  fs::remove(h.data);
  fs::rename(moved, h.data);
  h.messages.answers = {MessageResult::Save};
  EXPECT_TRUE(h.editor->mayClose());
  EXPECT_NE(fixture::readBytes(h.databaseFile()).find(",99,"), std::string::npos);
}

// Another program changed the file: the save on closing asks before it
// overwrites, and a cancel there is a cancelled save, so the window stays open.
TEST(Closing, ACancelledOverwriteKeepsTheWindowOpen) {
  EditorHarness h;
  h.start();
  updateRate(h, "99");
  const std::string changed = fixture::readBytes(h.databaseFile()) + "OTHER,a,b,c,d,e,f,g,h,i\r\n";
  fixture::writeBytes(h.databaseFile(), changed);
  h.messages.answers = {MessageResult::Save, MessageResult::Cancel};
  EXPECT_FALSE(h.editor->mayClose());
  ASSERT_EQ(h.messages.shown.size(), 2u);
  EXPECT_EQ(h.messages.shown[1].buttons, ui::MessageButtons::OverwriteCancel);
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), changed);
  EXPECT_TRUE(h.editor->hasUnsavedChanges());
}

}  // namespace
