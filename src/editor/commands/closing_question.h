#pragma once
// Closing the window while the table holds updates that the file does not: the
// editor asks whether to save and close, close without saving, or stay. Saving
// is the save command itself, with its own messages; a save that fails or is
// cancelled keeps the window open, with every update still in memory.
//
// A save runs in the background, so the answer may come later than the question:
// closeAgain is then called once the save has written every update, and closing
// goes through this function again. The same when a save or an add is under way
// as the window is closed: it ends first.
#include <functional>

#include "editor/commands/record_commands.h"
#include "ui/message_box.h"

namespace editor {

// True when the window may close now: nothing is unsaved, the save already
// written, or the user chose to close without saving.
bool askBeforeClosing(RecordCommands& commands, ui::MessageBoxes& messages,
                      std::function<void()> closeAgain);

}  // namespace editor
