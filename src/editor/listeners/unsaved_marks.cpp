#include "editor/listeners/unsaved_marks.h"

#include <algorithm>
#include <vector>

#include "editor/form/form_roles.h"

namespace editor {

namespace {

// Records marked in one turn of the event loop: some milliseconds.
constexpr size_t kRecordsPerPart = 32768;

}  // namespace

UnsavedMarks::UnsavedMarks(SkillDocument& document, ui::FrSkillNPC& form,
                           ui::BackgroundWork& background)
    : AttachedListener(document),
      form_(form),
      background_(background),
      self_(std::make_shared<UnsavedMarks*>(this)) {}

UnsavedMarks::~UnsavedMarks() = default;

void UnsavedMarks::markNextPart() {
  partPending_ = false;
  if (waiting_.empty()) return;
  const std::vector<RecordId>& ids = *waiting_.front();
  const size_t last = std::min(ids.size(), next_ + kRecordsPerPart);
  // Told to the record list once a part, not for each record.
  std::vector<std::pair<int32_t, bool>> rows;
  rows.reserve(last - next_);
  for (size_t i = next_; i < last; ++i) {
    const int32_t number = document_.table().numberOf(ids[i]);
    const bool marked = noteMark(ids[i], number);
    if (number != 0) rows.emplace_back(number - 1, marked);
  }
  recordList(form_).setEntryMarks(rows, kUnsavedRowMark);
  next_ = last;
  if (next_ == ids.size()) {
    waiting_.pop_front();
    next_ = 0;
  }
  if (waiting_.empty()) return;
  partPending_ = true;
  background_.run([] {},
                  [self = std::weak_ptr<UnsavedMarks*>(self_)] {
                    if (const auto alive = self.lock()) (*alive)->markNextPart();
                  });
}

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
      waiting_.clear();
      next_ = 0;
      return;
    case DocumentChangeKind::Updated:
    case DocumentChangeKind::Restored:
    case DocumentChangeKind::Inserted:
      markRecord(*change.record);
      return;
    case DocumentChangeKind::UpdatedMany:
      waiting_.push_back(change.records);
      if (!partPending_) markNextPart();
      return;
    case DocumentChangeKind::Removed:
      marked_.erase(*change.record);  // its mark went with its row
      return;
    case DocumentChangeKind::Saved:
      // A save wrote the records as they stood when it began.
      for (RecordId id : std::vector<RecordId>(marked_.begin(), marked_.end())) markRecord(id);
      return;
    case DocumentChangeKind::GivenUp:
      return;  // the table, and so what differs from the file, stays
    case DocumentChangeKind::Added:
      return;  // the file holds the new record as the table does
    case DocumentChangeKind::Rebased:
      return;  // its steps marked their records
  }
}

}  // namespace editor
