#include "editor/listeners/unsaved_marks.h"

#include <vector>

#include "editor/form/form_roles.h"

namespace editor {

UnsavedMarks::UnsavedMarks(SkillDocument& document, ui::FrSkillNPC& form)
    : AttachedListener(document), form_(form) {}

bool UnsavedMarks::noteMark(RecordId id, int32_t number) {
  const bool marked = number != 0 && document_.differsFromFile(id);
  if (marked)
    marked_.insert(id);
  else
    marked_.erase(id);
  return marked;
}

void UnsavedMarks::markRecord(RecordId id) {
  const int32_t number = document_.table().numberOf(id);
  const bool marked = noteMark(id, number);
  if (number != 0) recordList(form_).setEntryMark(number - 1, marked ? kUnsavedRowMark : "");
}

void UnsavedMarks::documentChanged(const DocumentChange& change) {
  form_.window.setModified(!change.clean);
  switch (change.kind) {
    case DocumentChangeKind::Read:
      // Every record as the file holds it, on rows made anew without marks.
      marked_.clear();
      return;
    case DocumentChangeKind::Updated:
    case DocumentChangeKind::Restored:
    case DocumentChangeKind::Inserted:
      markRecord(*change.record);
      return;
    case DocumentChangeKind::UpdatedMany: {
      // Told to the record list once, not a million times.
      std::vector<std::pair<int32_t, bool>> rows;
      rows.reserve(document_.changedRecords().size());
      marked_.reserve(marked_.size() + document_.changedRecords().size());
      for (RecordId id : document_.changedRecords()) {
        const int32_t number = document_.table().numberOf(id);
        const bool marked = noteMark(id, number);
        if (number != 0) rows.emplace_back(number - 1, marked);
      }
      recordList(form_).setEntryMarks(rows, kUnsavedRowMark);
      return;
    }
    case DocumentChangeKind::Removed:
      marked_.erase(*change.record);  // its mark went with its row
      return;
    case DocumentChangeKind::CleanOnly:
      // A save wrote the records as they stood when it began.
      for (RecordId id : std::vector<RecordId>(marked_.begin(), marked_.end())) markRecord(id);
      return;
    case DocumentChangeKind::Added:
      return;  // the file holds the new record as the table does
    case DocumentChangeKind::Rebased:
      return;  // its steps marked their records
  }
}

}  // namespace editor
