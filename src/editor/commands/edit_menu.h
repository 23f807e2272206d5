#pragma once
// The hooks of the edit menu's undo, redo, insert and delete: each entry is enabled only
// while it can act. The part that can undo, redo or delete calls
// showEditAbilities after each change of what it can do and connects the entries'
// Click (mnuEditUndo, mnuEditRedo, mnuEditInsert, mnuEditDelete); until then the four stay
// disabled, as the menu's design has them.
#include "ui/fr_skill_npc.h"

namespace editor {

struct EditAbilities {
  bool undo = false;
  bool redo = false;
  bool deleteRecord = false;
  bool insertRecord = false;
};

inline void showEditAbilities(ui::FrSkillNPC& form, const EditAbilities& abilities) {
  form.mnuEditUndo.setEnabled(abilities.undo);
  form.mnuEditRedo.setEnabled(abilities.redo);
  form.mnuEditDelete.setEnabled(abilities.deleteRecord);
  form.mnuEditInsert.setEnabled(abilities.insertRecord);
}

}  // namespace editor
