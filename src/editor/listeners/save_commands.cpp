/*
 * Enables the menu's save entry and the save button together, on a direct call or when the
 * document reports unsaved content.
 */
#include "editor/listeners/save_commands.h"

#include "editor/form/form_roles.h"

namespace editor {

void enableSaveCommands(ui::FrSkillNPC& form) {
  saveEntry(form).setEnabled(true);
  saveButton(form).setEnabled(true);
}

SaveCommands::SaveCommands(SkillDocument& document, ui::FrSkillNPC& form)
    : AttachedListener(document), form_(form) {}

void SaveCommands::documentChanged(const DocumentChange& change) {
  // A clean change leaves both as they stand, enabled or not.
  if (!change.clean) enableSaveCommands(form_);
}

}  // namespace editor
