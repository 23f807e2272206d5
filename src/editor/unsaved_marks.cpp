#include "editor/unsaved_marks.h"

namespace editor {

UnsavedMarks::UnsavedMarks(SkillDocument& document, ui::FrSkillNPC& form)
    : document_(document), form_(form) {
  document_.addListener(*this);
}

UnsavedMarks::~UnsavedMarks() {
  document_.removeListener(*this);
}

void UnsavedMarks::documentChanged(const DocumentChange& change) {
  form_.window.setModified(!change.clean);
}

}  // namespace editor
