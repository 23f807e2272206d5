// The save commands start disabled and are enabled by the first change the file
// does not hold, whichever command made it; a command that changes nothing leaves
// them, and a save or an undo back to the file's state never disables them again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_harness.h"

namespace {

using fixture::EditorHarness;
using ui::MessageResult;

struct SaveCase {
  const char* name;
  std::function<void(EditorHarness&)> change;
  bool enabled;  // the save commands afterwards
};

void expectSaving(const EditorHarness& h, bool enabled, const std::string& when) {
  EXPECT_EQ(h.form.MunFileSave.enabled(), enabled) << when;
  EXPECT_EQ(h.form.Command3.enabled(), enabled) << when;
}

TEST(SaveCommands, FollowTheFirstChangeAndStayEnabled) {
  const std::vector<SaveCase> cases = {
      {"a deletion",
       [](EditorHarness& h) {
         h.messages.answers = {MessageResult::Yes};
         h.form.mnuEditDelete.click();
       },
       true},
      {"an insert", [](EditorHarness& h) { h.form.mnuEditInsert.click(); }, true},
      {"a deletion asked and answered no", [](EditorHarness& h) { h.form.mnuEditDelete.click(); },
       false},
      {"an undo with nothing to undo", [](EditorHarness& h) { h.form.mnuEditUndo.click(); }, false},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    h.start();
    expectSaving(h, false, "after the start");
    h.showPage(2);
    c.change(h);
    expectSaving(h, c.enabled, "after the change");
    if (!c.enabled) continue;
    h.form.mnuEditUndo.click();  // the file's state again
    EXPECT_FALSE(h.editor->hasUnsavedChanges());
    expectSaving(h, true, "after its undo");
    h.form.mnuEditRedo.click();
    h.form.Command3.click();
    EXPECT_FALSE(h.editor->hasUnsavedChanges());
    expectSaving(h, true, "after the save");
  }
}

}  // namespace
