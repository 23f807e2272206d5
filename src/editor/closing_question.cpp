/*
 * Turns the user's answer into whether the window may close; after a save, what is still unsaved
 * decides, so a failed one keeps it open.
 */
#include "editor/closing_question.h"

#include "editor/command_messages.h"

namespace editor {

bool askBeforeClosing(RecordCommands& commands, ui::MessageBoxes& messages) {
  if (!commands.unsaved().any()) return true;
  switch (messages.show(closeQuestion())) {
    case ui::MessageResult::Save:
      commands.save();
      return !commands.unsaved().any();
    case ui::MessageResult::Discard:
      commands.giveUpUnsaved();
      return true;
    default:
      return false;
  }
}

}  // namespace editor
