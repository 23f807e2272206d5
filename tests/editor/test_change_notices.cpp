// What became unsaved or saved is said through the window's notice, unasked, after
// each change of the document, and nothing is said when nothing changed for the
// user (the start, a move to another page).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_harness.h"

namespace {

using fixture::EditorHarness;
using ui::MessageResult;

// One row of a single scenario. The rows run in order on one harness, so each starts from what the
// rows before it left: an undo row reverts the change just above it, and the save row has
// something to save only because the redo put the update back.
struct Step {
  const char* what;
  std::function<void(EditorHarness&)> act;
  std::vector<std::string> said;  // the notice holds each; empty: no notice at all
};

// The edit is made between entering and leaving the box, as a user would do it, so whatever the
// box does on losing focus has happened before the caller clicks a button.
void leaveWith(ui::TextBox& box, const std::string& text) {
  box.focusIn();
  box.userEdit(text);
  box.focusOut();
}

TEST(ChangeNotices, SayWhatBecameUnsavedOrSaved) {
  EditorHarness h;
  std::vector<std::string> notices;
  // Connected before the start so that a notice raised by the start itself is caught too. The text
  // is read at the moment of the change, which keeps each notice even if a later one replaces it.
  h.form.window.setObserver([&](ui::Property changed) {
    if (changed == ui::Property::Notice) notices.push_back(h.form.window.notice());
  });
  h.start();
  // The streamed part runs only when the check fails, so front() is never called on an empty
  // vector.
  EXPECT_TRUE(notices.empty()) << "the start says " << notices.front();

  const std::vector<Step> steps{
      {"a move to page 2", [](EditorHarness& e) { e.showPage(2); }, {}},
      {"更新 on page 2",
       [](EditorHarness& e) {
         leaveWith(e.form.Text1P, "4321");
         e.form.Command1.click();
       },
       {"2ページのレコード", "保存していない変更があります"}},
      {"its undo",
       [](EditorHarness& e) { e.form.mnuEditUndo.click(); },
       {"2ページのレコード", "ファイルの内容と同じです", "保存していない変更はありません"}},
      {"its redo",
       [](EditorHarness& e) { e.form.mnuEditRedo.click(); },
       {"2ページのレコード", "保存していない変更があります"}},
      {"the save",
       [](EditorHarness& e) { e.form.MunFileSave.click(); },
       {"すべての変更が保存されています"}},
      {"the deletion of page 3",
       [](EditorHarness& e) {
         e.showPage(3);
         // Set before the click, because the question is answered while the click is being
         // handled.
         e.messages.answers = {MessageResult::Yes};
         e.form.mnuEditDelete.click();
       },
       {"3ページのレコードを削除しました", "まだ保存されていません"}},
      {"its undo",
       [](EditorHarness& e) { e.form.mnuEditUndo.click(); },
       {"3ページのレコードを元に戻しました", "ファイルの内容と同じです",
        "保存していない変更はありません"}},
      {"closing without saving an update",
       [](EditorHarness& e) {
         leaveWith(e.form.Text1P, "1234");
         e.form.Command1.click();
         // The one notice this step expects comes from the update. Closing with Discard must add
         // none, or the count below would be 2.
         e.messages.answers = {MessageResult::Discard};
         EXPECT_TRUE(e.editor->mayClose());
       },
       {"3ページのレコード", "保存していない変更があります"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Drops the notices of earlier steps so that the count belongs to this step alone.
    notices.clear();
    step.act(h);
    if (step.said.empty()) {
      EXPECT_TRUE(notices.empty()) << "said " << notices.front();
      continue;
    }
    // Exactly one: a change told twice fails like one not told. The assertion also ends the test
    // here, before front() could be called on an empty vector.
    ASSERT_EQ(notices.size(), 1u);
    for (const std::string& part : step.said)
      EXPECT_NE(notices.front().find(part), std::string::npos) << notices.front();
  }
}

}  // namespace
