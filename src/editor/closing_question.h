#pragma once
// Closing the window while the table holds updates that the file does not: the
// editor asks whether to save and close, close without saving, or stay. Saving
// is the save command itself, with its own messages; a save that fails or is
// cancelled keeps the window open, with every update still in memory.
#include "editor/record_commands.h"
#include "ui/message_box.h"

namespace editor {

// True when the window may close now: nothing is unsaved, the save written, or
// the user chose to close without saving.
bool askBeforeClosing(RecordCommands& commands, ui::MessageBoxes& messages);

}  // namespace editor
