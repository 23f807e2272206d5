#pragma once
// The save commands (the menu's save entry and the save button) start disabled and
// stay disabled until the first update; from then on nothing disables them again.
// Besides the update command, which enables them even when it stops before
// changing anything, they follow the document: once it holds anything the file
// does not (an update, a deletion, an insert, a replacement, a restore of unsaved
// work), they are enabled.
#include "editor/document/skill_document.h"
#include "ui/fr_skill_npc.h"

namespace editor {

void enableSaveCommands(ui::FrSkillNPC& form);

class SaveCommands : public AttachedListener {
 public:
  // Listens to document until destroyed; both must outlive it.
  SaveCommands(SkillDocument& document, ui::FrSkillNPC& form);

  void documentChanged(const DocumentChange& change) override;

 private:
  ui::FrSkillNPC& form_;
};

}  // namespace editor
