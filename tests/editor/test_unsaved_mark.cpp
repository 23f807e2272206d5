// The window's mark of unsaved changes follows the editor's unsaved state: on with
// the first update, off once a save has written the table and once the user has
// given the updates up; an add leaves it on.
#include <gtest/gtest.h>

#include "editor_harness.h"

namespace {

using fixture::EditorHarness;

TEST(UnsavedMark, FollowsUpdateSaveAddAndGivingUp) {
  EditorHarness h;
  h.start();
  EXPECT_FALSE(h.form.window.modified());
  EXPECT_EQ(h.form.window.caption(), "Kelmo ZodudoZarav Database Editor");

  h.form.Command1.click();  // update
  EXPECT_TRUE(h.form.window.modified());
  EXPECT_EQ(h.form.window.caption(), "Kelmo ZodudoZarav Database Editor");
  h.form.MunFileSave.click();  // save, here at once
  EXPECT_FALSE(h.form.window.modified());
  EXPECT_FALSE(h.editor->hasUnsavedChanges());

  h.form.Command1.click();
  EXPECT_TRUE(h.form.window.modified());
  h.messages.answers = {ui::MessageResult::Yes, ui::MessageResult::Ok};
  h.form.Command2.click();  // add: the update stays unsaved
  EXPECT_TRUE(h.form.window.modified());
  EXPECT_EQ(h.form.Text0.text(), std::to_string(fixture::kStandardLastPage + 1));
  h.editor->commands().giveUpUnsaved();
  EXPECT_FALSE(h.form.window.modified());
}

TEST(UnsavedMark, AnAddAnsweredNoLeavesTheMark) {
  EditorHarness h;
  h.start();
  h.form.Command1.click();
  h.messages.answers = {ui::MessageResult::No};
  h.form.Command2.click();
  EXPECT_TRUE(h.form.window.modified());
}

}  // namespace
