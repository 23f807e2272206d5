#pragma once
// What is unsaved is visible: the window's caption carries its mark of unsaved
// changes while the document is not at its clean point (the caption itself stays
// as it is).
#include "editor/skill_document.h"
#include "ui/fr_skill_npc.h"

namespace editor {

class UnsavedMarks : public DocumentListener {
 public:
  // Listens to document until destroyed; both must outlive it.
  UnsavedMarks(SkillDocument& document, ui::FrSkillNPC& form);
  ~UnsavedMarks();
  UnsavedMarks(const UnsavedMarks&) = delete;
  UnsavedMarks& operator=(const UnsavedMarks&) = delete;

  void documentChanged(const DocumentChange& change) override;

 private:
  SkillDocument& document_;
  ui::FrSkillNPC& form_;
};

}  // namespace editor
