#pragma once
// What became unsaved or saved is said, unasked, through the window's notice
// (ui::Window::announce), for those who do not see the caption's mark or the
// rows' marks: after an update, a deletion, their undo and redo, an add, and a
// save. A read of the file says nothing, nor the restore of unsaved work at the
// start, whose question said it.
#include <optional>
#include <string>

#include "editor/document/skill_document.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// The notice of one change, or none; the page is where the record stands (its
// number less the header's row).
std::optional<std::string> changeNotice(const DocumentChange& change, bool recordDiffersFromFile);

class ChangeNotices : public AttachedListener {
 public:
  // Listens to document until destroyed; both must outlive it.
  ChangeNotices(SkillDocument& document, ui::FrSkillNPC& form);

  void documentChanged(const DocumentChange& change) override;

 private:
  ui::FrSkillNPC& form_;
};

}  // namespace editor
