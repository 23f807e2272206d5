#include "editor/document/skill_document.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace editor {
namespace {

// Each record that order from holds and order in does not, with its position in
// from, ascending. Costs the runs of both and the records found, not all records.
template <class Each>
void forEachMissing(const db::RecordOrder& from, const db::RecordOrder& in, Each&& each) {
  // The identities in holds, as intervals [first, end) by first; they never
  // overlap, so they are in the order of their ends too.
  struct Interval {
    uint32_t first, end;
  };
  std::vector<Interval> held;
  in.forEachRun([&](RecordId first, uint32_t count) {
    held.push_back({db::indexOf(first), db::indexOf(first) + count});
  });
  std::sort(held.begin(), held.end(),
            [](const Interval& a, const Interval& b) { return a.first < b.first; });
  size_t position = 0;  // of the run's first record in from
  from.forEachRun([&](RecordId firstId, uint32_t count) {
    const uint32_t first = db::indexOf(firstId), end = first + count;
    auto next = std::partition_point(held.begin(), held.end(),
                                     [&](const Interval& h) { return h.end <= first; });
    for (uint32_t at = first; at < end;) {
      const uint32_t gapEnd = next == held.end() ? end : std::min(end, std::max(at, next->first));
      for (uint32_t i = at; i < gapEnd; ++i) each(position + (i - first), RecordId{i});
      if (gapEnd >= end) break;
      at = std::min(end, next->end);
      ++next;
    }
    position += count;
  });
}

}  // namespace

void SkillDocument::addListener(DocumentListener& listener) {
  listeners_.push_back(&listener);
}

void SkillDocument::removeListener(DocumentListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

bool SkillDocument::differsFromFile(RecordId id) const {
  if (table_->numberOf(id) == 0) return false;
  if (savedOrder_.find(id) == savedOrder_.size()) return true;  // a removal saved, undone
  // Compared where they stand, without a copy of either: a batch marks a million rows.
  const db::SkillRecord* held = table_->heldWhole(id);
  const db::SkillRecord* written = nullptr;
  if (auto found = appended_.find(id); found != appended_.end())
    written = &found->second;
  else if (auto found = savedOverText_.find(id); found != savedOverText_.end())
    written = &found->second;
  if (!held && !written) return false;  // both read from the text: the text's own
  if (held && written) return *held != *written;
  const db::SkillRecord& whole = held ? *held : *written;
  const auto text = table_->textFields(id);
  for (int field = 0; field < db::kSkillFieldCount; ++field)
    if (whole[field] != text[static_cast<size_t>(field)]) return true;
  return false;
}

DocumentChange SkillDocument::tell(DocumentChange change) {
  change.clean = isClean();
  change.partOfRebase = rebasing_ && change.kind != DocumentChangeKind::Rebased;
  // A copy: a listener may leave while it is told.
  const std::vector<DocumentListener*> listeners = listeners_;
  for (DocumentListener* listener : listeners) listener->documentChanged(change);
  return change;
}

DocumentChange SkillDocument::tellOf(DocumentChangeKind kind, RecordId id, int32_t number,
                                     std::optional<db::SkillRecord> before,
                                     std::optional<db::SkillRecord> after) {
  return tell(DocumentChange{.kind = kind,
                             .record = id,
                             .number = number,
                             .before = std::move(before),
                             .after = std::move(after)});
}

void SkillDocument::startHistory() {
  edits_.clear();
  done_ = 0;
  baseState_ = ++lastState_;
  cleanState_ = baseState_;
}

void SkillDocument::push(Edit edit) {
  edits_.resize(done_);  // what could be redone is gone with a new edit
  edit.state = ++lastState_;
  edits_.push_back(std::move(edit));
  ++done_;
}

void SkillDocument::setValues(RecordId id, const std::optional<db::SkillRecord>& values) {
  if (values)
    table_->setValues(id, *values);
  else
    table_->giveTextBack(id);
}

void SkillDocument::update(int32_t record, const db::SkillRecord& values) {
  Edit edit{.kind = Edit::Kind::Update, .record = table_->idAt(record)};
  if (const db::SkillRecord* held = table_->heldWhole(edit.record)) edit.before = *held;
  edit.after = values;
  db::SkillRecord before = valuesOf(edit.record);
  setValues(edit.record, edit.after);
  const RecordId id = edit.record;
  push(std::move(edit));
  tellOf(DocumentChangeKind::Updated, id, record, std::move(before), values);
}

RecordId SkillDocument::removeAt(int32_t record) {
  const RecordId id = table_->idAt(record);
  table_->removeRecord(id);
  push(Edit{.kind = Edit::Kind::Remove, .record = id, .number = record});
  tellOf(DocumentChangeKind::Removed, id, record, valuesOf(id), std::nullopt);
  return id;
}

void SkillDocument::restoreAt(int32_t record, RecordId id) {
  if (!table_->has(id) || table_->numberOf(id) != 0)
    throw std::invalid_argument("record " + std::to_string(db::indexOf(id)) +
                                " is not one taken out of the table");
  table_->insertRecord(id, record);
  push(Edit{.kind = Edit::Kind::Restore, .record = id, .number = record});
  tellOf(DocumentChangeKind::Restored, id, record, std::nullopt, valuesOf(id));
}

RecordId SkillDocument::insertAt(int32_t record, const db::SkillRecord& values) {
  if (record < 2 || record > table_->recordCount() + 1)
    throw std::out_of_range("record " + std::to_string(record) + " cannot be inserted");
  // Made at the end, then moved into its place: the order's runs after it move.
  const RecordId id = table_->appendRecord(values);
  table_->removeRecord(id);
  table_->insertRecord(id, record);
  push(Edit{.kind = Edit::Kind::Insert, .record = id, .number = record});
  tellOf(DocumentChangeKind::Inserted, id, record, std::nullopt, values);
  return id;
}

std::shared_ptr<const FileSide> SkillDocument::fileSide() const {
  if (!fileSide_)
    fileSide_ = std::make_shared<const FileSide>(savedOrder_, appended_, savedOverText_);
  return fileSide_;
}

bool SkillDocument::applyPrepared(PreparedBatch batch) {
  if (batch.state.state != state() || !batch.table || batch.file != fileSide()) return false;
  std::swap(*table_, *batch.table);
  auto records = std::make_shared<const std::vector<RecordId>>(std::move(batch.records));
  push(Edit{.kind = Edit::Kind::Swap,
            .record = RecordId{0},
            .other = std::move(batch.table),
            .records = records,
            .asFileChange = batch.asFileChange});
  tell(DocumentChange{.kind = DocumentChangeKind::UpdatedMany,
                      .records = std::move(records),
                      .batch = {std::move(batch.asFileChange), true, true}});
  return true;
}

DocumentChange SkillDocument::apply(const Edit& edit, bool forward) {
  using Kind = DocumentChangeKind;
  const RecordId id = edit.record;
  if (edit.kind == Edit::Kind::Swap) {
    // Undone and redone the same way: the history is linear, so the table stands
    // exactly as the other side left it.
    std::swap(*table_, *edit.other);
    return tell(DocumentChange{.kind = Kind::UpdatedMany,
                               .records = edit.records,
                               .batch = {edit.asFileChange, false, forward}});
  }
  if (edit.kind == Edit::Kind::Update) {
    db::SkillRecord before = valuesOf(id);
    setValues(id, forward ? edit.after : edit.before);
    return tellOf(Kind::Updated, id, table_->numberOf(id), std::move(before), valuesOf(id));
  }
  // Insert, Remove, Restore: an insert undone, a removal done, or a restore undone
  // takes the record out again; the others put it back.
  if ((edit.kind == Edit::Kind::Remove) == forward) {
    const int32_t number = table_->removeRecord(id);
    return tellOf(Kind::Removed, id, number, valuesOf(id), std::nullopt);
  }
  table_->insertRecord(id, edit.number);
  return tellOf(edit.kind == Edit::Kind::Insert ? Kind::Inserted : Kind::Restored, id, edit.number,
                std::nullopt, valuesOf(id));
}

std::optional<DocumentChange> SkillDocument::undo() {
  if (!canUndo()) return std::nullopt;
  --done_;
  return apply(edits_[done_], false);
}

std::optional<DocumentChange> SkillDocument::redo() {
  if (!canRedo()) return std::nullopt;
  ++done_;
  return apply(edits_[done_ - 1], true);
}

db::SkillRecord SkillDocument::valuesOf(RecordId id) const {
  if (const db::SkillRecord* held = table_->heldWhole(id)) return *held;
  return table_->textRecord(id);
}

db::SkillRecord SkillDocument::fileForm(RecordId id) const {
  if (auto found = appended_.find(id); found != appended_.end()) return found->second;
  if (auto found = savedOverText_.find(id); found != savedOverText_.end()) return found->second;
  return table_->textRecord(id);
}

std::string_view SkillDocument::readField(RecordId id, int field) const {
  if (!readOverText_.empty()) {
    if (auto found = readOverText_.find(id); found != readOverText_.end())
      return found->second[field];
  }
  if (table_->hasText(id)) return table_->textField(id, field);
  return (*table_->heldWhole(id))[field];  // added since the load: as it stands
}

int32_t SkillDocument::fileNumberOf(RecordId id) const {
  const size_t inFile = savedOrder_.find(id);
  return inFile == savedOrder_.size() ? 0 : static_cast<int32_t>(inFile) + 1;
}

std::vector<db::RecordChange> SkillDocument::unsavedUpdates() const {
  using Kind = db::RecordChange::Kind;
  std::vector<db::RecordChange> updates;
  table_->forEachHeldWhole([&](RecordId id, const db::SkillRecord& values) {
    const size_t inFile = savedOrder_.find(id);
    if (inFile == savedOrder_.size()) return;  // not in the file at all
    db::SkillRecord asRead = fileForm(id);
    if (asRead != values)
      updates.push_back(
          {Kind::Update, static_cast<int32_t>(inFile) + 1, std::move(asRead), values});
  });
  // A record a save wrote with other values, given its text's back by an undo.
  for (const auto& [id, saved] : savedOverText_) {
    if (table_->heldWhole(id) || table_->numberOf(id) == 0) continue;
    const size_t inFile = savedOrder_.find(id);
    db::SkillRecord values = table_->textRecord(id);
    if (inFile != savedOrder_.size() && values != saved)
      updates.push_back({Kind::Update, static_cast<int32_t>(inFile) + 1, saved, std::move(values)});
  }
  // Sorted by their places, then moved once: a million updates with two records
  // each are too heavy to swap about.
  std::vector<std::pair<int32_t, uint32_t>> places(updates.size());
  for (size_t i = 0; i < updates.size(); ++i)
    places[i] = {updates[i].record, static_cast<uint32_t>(i)};
  std::sort(places.begin(), places.end());
  std::vector<db::RecordChange> sorted;
  sorted.reserve(updates.size());
  for (const auto& [record, i] : places) sorted.push_back(std::move(updates[i]));
  return sorted;
}

std::vector<db::RecordChange> SkillDocument::unsavedRemovals() const {
  std::vector<db::RecordChange> removals;
  forEachMissing(savedOrder_, table_->order(), [&](size_t position, RecordId id) {
    removals.push_back(
        {db::RecordChange::Kind::Removal, static_cast<int32_t>(position) + 1, fileForm(id), {}});
  });
  return removals;
}

int32_t SkillDocument::fileAnchorOf(int32_t record) const {
  // Right before the next record the file holds: after any record of the file
  // taken out in between, which an undo then puts back before this one, as it stood.
  for (int32_t after = record + 1; after <= table_->recordCount(); ++after)
    if (const int32_t inFile = fileNumberOf(table_->idAt(after))) return inFile - 1;
  return static_cast<int32_t>(savedOrder_.size());
}

std::vector<db::RecordChange> SkillDocument::unsavedChanges() const {
  using Kind = db::RecordChange::Kind;
  std::vector<db::RecordChange> changes = unsavedUpdates();
  std::vector<db::RecordChange> removals;
  forEachMissing(savedOrder_, table_->order(), [&](size_t position, RecordId id) {
    const auto record = static_cast<int32_t>(position) + 1;
    db::SkillRecord asRead = fileForm(id);
    // Its update stays too: an undo of the removal gives the values back.
    if (db::SkillRecord values = valuesOf(id); values != asRead)
      changes.push_back({Kind::Update, record, asRead, std::move(values)});
    removals.push_back({Kind::Removal, record, std::move(asRead), {}});
  });
  forEachMissing(table_->order(), savedOrder_, [&](size_t position, RecordId id) {
    const int32_t anchor = fileAnchorOf(static_cast<int32_t>(position) + 1);
    changes.push_back({Kind::Insertion, anchor,
                       fileForm(savedOrder_.at(static_cast<size_t>(anchor) - 1)), valuesOf(id)});
  });
  changes.insert(changes.end(), std::make_move_iterator(removals.begin()),
                 std::make_move_iterator(removals.end()));
  return changes;
}

void SkillDocument::adopt(db::SkillTable table, const db::FileIdentity& identity) {
  *table_ = std::move(table);
  knownFile_ = identity;
  appended_.clear();
  savedOverText_.clear();
  readOverText_.clear();
  savedOrder_ = table_->order();
  fileSide_.reset();
  startHistory();
  tell(DocumentChangeKind::Read);
}

void SkillDocument::appendWritten(const db::SkillRecord& values, const db::FileIdentity& identity) {
  const RecordId id = table_->appendRecord(values);
  // A table kept for the other side of a batch gains the same, so that the
  // record has the same identity there.
  for (Edit& edit : edits_) {
    if (edit.kind == Edit::Kind::Swap) edit.other->appendRecord(values);
  }
  appended_[id] = values;
  savedOrder_.append(id);
  // The file as a reload reads it: what the editor wrote, as it wrote it.
  readOverText_ = savedOverText_;
  readOverText_.insert(appended_.begin(), appended_.end());
  fileSide_.reset();
  knownFile_ = identity;
  tellOf(DocumentChangeKind::Added, id, table_->recordCount(), std::nullopt, values);
}

void SkillDocument::saved(SaveMark mark, const SaveResult& result) {
  knownFile_ = result.identity;
  cleanState_ = mark.state;
  savedOrder_ = result.order;
  fileSide_.reset();
  for (const auto& [id, values] : result.wroteWhole) {
    auto appended = appended_.find(id);
    if (appended != appended_.end())
      appended->second = values;
    else
      savedOverText_[id] = values;
  }
  tell(DocumentChangeKind::Saved);
}

void SkillDocument::giveUpUnsaved() {
  cleanState_ = state();
  tell(DocumentChangeKind::GivenUp);
}

}  // namespace editor

namespace editor {

void SkillDocument::rebase(db::SkillTable table, const db::FileIdentity& identity,
                           const std::vector<db::RecordChange>& placed) {
  rebasing_ = true;
  adopt(std::move(table), identity);
  placeBack(placed);
}

void SkillDocument::placeBack(const std::vector<db::RecordChange>& placed) {
  rebasing_ = true;
  placeEdits(placed);
  rebasing_ = false;
  tell(DocumentChangeKind::Rebased);
}

void SkillDocument::placeBackJournalled(
    const std::vector<std::shared_ptr<const journal::BatchChange>>& batches,
    const std::vector<db::RecordChange>& placed) {
  rebasing_ = true;
  // By identity, named before the placed changes move the numbers; made after
  // them, as a replacement most often is the last of a session's changes.
  std::vector<std::vector<RecordId>> ids(batches.size());
  for (size_t b = 0; b < batches.size(); ++b) {
    ids[b].reserve(batches[b]->records.count());
    batches[b]->records.forEach([&](int32_t record, const db::SkillRecord&, std::string_view) {
      ids[b].push_back(table_->idAt(record));
    });
  }
  placeEdits(placed);
  for (size_t b = 0; b < batches.size(); ++b) placeBatch(batches[b], std::move(ids[b]));
  rebasing_ = false;
  tell(DocumentChange{.kind = DocumentChangeKind::Rebased, .journalled = true});
}

void SkillDocument::placeBatch(const std::shared_ptr<const journal::BatchChange>& batch,
                               std::vector<RecordId> records) {
  auto other = std::make_shared<db::SkillTable>(*table_);
  for (const RecordId id : records) {
    const db::SkillRecord* held = other->heldWhole(id);
    db::SkillRecord values = held ? *held : other->textRecord(id);
    values[batch->field] = batch->value;
    other->setValues(id, values);
  }
  std::swap(*table_, *other);
  auto shared = std::make_shared<const std::vector<RecordId>>(std::move(records));
  push(Edit{.kind = Edit::Kind::Swap,
            .record = RecordId{0},
            .other = std::move(other),
            .records = shared,
            .asFileChange = batch});
  tell(DocumentChange{.kind = DocumentChangeKind::UpdatedMany,
                      .records = std::move(shared),
                      .batch = {batch, true, true}});
}

void SkillDocument::placeEdits(const std::vector<db::RecordChange>& placed) {
  using Kind = db::RecordChange::Kind;
  // By identity: an insertion or a removal moves the numbers after it.
  std::vector<RecordId> ids;
  ids.reserve(placed.size());
  for (const db::RecordChange& change : placed) ids.push_back(table_->idAt(change.record));
  std::unordered_map<RecordId, RecordId> lastAfter;  // anchor: the last record put after it
  for (size_t i = 0; i < placed.size(); ++i) {
    const db::RecordChange& change = placed[i];
    switch (change.kind) {
      case Kind::Update:
        update(table_->numberOf(ids[i]), change.values);
        break;
      case Kind::Insertion: {
        const auto last = lastAfter.find(ids[i]);
        const RecordId after = last == lastAfter.end() ? ids[i] : last->second;
        // A record of its own beside the text, out of the order until its edit.
        const RecordId id = table_->appendRecord(change.values);
        table_->removeRecord(id);
        restoreAt(table_->numberOf(after) + 1, id);
        lastAfter[ids[i]] = id;
        break;
      }
      case Kind::Removal:
        removeAt(table_->numberOf(ids[i]));
        break;
    }
  }
}

}  // namespace editor
