/*
 * Folds the journal's entries into the changes that remain to be made to the file, and turns such
 * changes back into entries. netChanges replays the entries in order on a state for each record
 * and lists what differs at the end. batchesApart first tries to keep the batches whole, which
 * works only when they touch records nothing else touches, and gives the other entries to
 * netChanges. The functions keep no state between calls; a record is known by its number together
 * with the bytes it was read as.
 */
#include "journal/placement.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace journal {
namespace {

using Kind = db::RecordChange::Kind;

// A record number and the bytes a change was made on, ordered by the number.
struct ByRecord {
  // Two changes with the same number but different bytes read are different keys. The fields are
  // compared in turn to the first that differs, which gives the strict order that map and set
  // need.
  bool operator()(const std::pair<int32_t, db::SkillRecord>& a,
                  const std::pair<int32_t, db::SkillRecord>& b) const {
    if (a.first != b.first) return a.first < b.first;
    for (int f = 0; f < db::kSkillFieldCount; ++f)
      if (a.second[f] != b.second[f]) return a.second[f] < b.second[f];
    return false;
  }
};

}  // namespace

// A state starts as the record was read, and later entries overwrite it. A field read as 10,
// updated to 12 and then back to 10 equals what was read, so no update comes out.
std::vector<db::RecordChange> netChanges(const std::vector<JournalEntry>& entries) {
  struct State {
    db::SkillRecord values;
    bool deleted = false;
  };
  std::map<std::pair<int32_t, db::SkillRecord>, State, ByRecord> records;
  std::vector<db::RecordChange> insertions;
  auto stateOf = [&](int32_t record, const db::SkillRecord& asRead) -> State& {
    return records.try_emplace({record, asRead}, State{asRead}).first->second;
  };
  // The batches by serial, for their undo and redo.
  std::map<uint64_t, const BatchChange*> batches;
  // Sets the batch's field of each of its records: to its value, or back.
  auto setBatch = [&](const BatchChange& batch, bool done) {
    const auto field = static_cast<size_t>(batch.field);
    batch.records.forEach(
        [&](int32_t record, const db::SkillRecord& asRead, std::string_view before) {
          // Undoing puts back the value from before the batch, not the one read: read as 10,
          // updated to 12, set to 20 by the batch, the field returns to 12.
          stateOf(record, asRead).values[static_cast<int>(field)] =
              done ? batch.value : std::string(before);
        });
  };
  for (const JournalEntry& entry : entries) {
    if (namesBatch(entry.kind)) {
      if (!entry.batch) continue;
      if (entry.kind == ChangeKind::Batch) {
        batches[entry.batch->serial] = entry.batch.get();
        setBatch(*entry.batch, true);
      } else if (const auto named = batches.find(entry.batch->serial); named != batches.end()) {
        setBatch(*named->second, entry.kind == ChangeKind::BatchRedone);
      }
      continue;
    }
    if (entry.kind == ChangeKind::Insert) {
      insertions.push_back({Kind::Insertion, entry.record, entry.asRead, entry.values});
      continue;
    }
    State& state = stateOf(entry.record, entry.asRead);
    switch (entry.kind) {
      case ChangeKind::Update:
        state.values = entry.values;
        break;
      case ChangeKind::Delete:
        // Only the flag changes, so a Restore brings the record back with the updates it had.
        state.deleted = true;
        break;
      case ChangeKind::Restore:
        state.deleted = false;
        break;
      default:
        break;
    }
  }
  // Updates and removals by record, insertions in the order they were journalled:
  // gathered apart and joined, as a million changes are too heavy to sort.
  std::vector<db::RecordChange> changes, removals;
  for (const auto& [key, state] : records) {
    const auto& [record, asRead] = key;
    // An update of a record deleted stays: an undo of the deletion gives it back.
    if (state.values != asRead) changes.push_back({Kind::Update, record, asRead, state.values});
    if (state.deleted) removals.push_back({Kind::Removal, record, asRead, {}});
  }
  // Updates come first, then insertions, then removals. Entries that delete 4, insert after 9 and
  // update 7 come out as update 7, insertion after 9, removal 4.
  for (db::RecordChange& insertion : insertions) changes.push_back(std::move(insertion));
  for (db::RecordChange& removal : removals) changes.push_back(std::move(removal));
  return changes;
}

// Gives nothing when a batch shares a record with another batch or with an update, deletion or
// restore, since their order would then matter. An undone batch is checked too, though it is left
// out of done.
std::optional<BatchesApart> batchesApart(const std::vector<JournalEntry>& entries) {
  std::vector<JournalEntry> others;
  std::vector<std::shared_ptr<const BatchChange>> batches;  // in journal order
  std::map<uint64_t, bool> doneBySerial;
  for (const JournalEntry& entry : entries) {
    if (!namesBatch(entry.kind)) {
      others.push_back(entry);
      continue;
    }
    if (!entry.batch) continue;
    if (entry.kind == ChangeKind::Batch) {
      // A serial used twice cannot tell its steps apart.
      if (!doneBySerial.emplace(entry.batch->serial, true).second) return std::nullopt;
      batches.push_back(entry.batch);
    } else if (const auto named = doneBySerial.find(entry.batch->serial);
               named != doneBySerial.end()) {
      // The last step wins: done, undone and redone ends as true.
      named->second = entry.kind == ChangeKind::BatchRedone;
    }
  }
  std::vector<bool> taken;
  // Marks a record and tells whether it was free. Numbers below 1 are refused before the cast,
  // which would turn a negative one into a huge index. Doubling keeps resizes few: record 100
  // makes 101 places, then record 101 makes 202.
  auto take = [&](int32_t record) {
    if (record < 1) return false;
    const auto at = static_cast<size_t>(record);
    if (at >= taken.size()) taken.resize(std::max(at + 1, taken.size() * 2));
    if (taken[at]) return false;
    taken[at] = true;
    return true;
  };
  // The result is not needed, as netChanges folds several entries of one record. An insertion
  // names only the record it follows, so it takes none.
  for (const JournalEntry& entry : others)
    if (entry.kind != ChangeKind::Insert) take(entry.record);
  BatchesApart apart;
  for (const std::shared_ptr<const BatchChange>& batch : batches) {
    bool alone = true;
    const auto field = static_cast<size_t>(batch->field);
    batch->records.forEach(
        [&](int32_t record, const db::SkillRecord& asRead, std::string_view before) {
          // The value before the batch must also be the one read; otherwise the batch rests on an
          // earlier change.
          alone = alone && take(record) && asRead[static_cast<int>(field)] == before;
        });
    if (!alone) return std::nullopt;
    if (doneBySerial[batch->serial]) apart.done.push_back(batch);
  }
  apart.others = netChanges(others);
  return apart;
}

ChangeCounts countChanges(const std::vector<db::RecordChange>& changes) {
  ChangeCounts counts;
  // Gathered in a pass of its own because netChanges puts removals after updates. An update and a
  // removal of the same record 5 give one deleted and none changed.
  std::set<std::pair<int32_t, db::SkillRecord>, ByRecord> deleted;
  for (const db::RecordChange& change : changes)
    if (change.kind == Kind::Removal) deleted.insert({change.record, change.asRead});
  counts.deleted = deleted.size();
  // A record updated, then deleted, counts as deleted.
  for (const db::RecordChange& change : changes)
    if (change.kind == Kind::Insertion ||
        (change.kind == Kind::Update && !deleted.count({change.record, change.asRead})))
      ++counts.changed;
  return counts;
}

// Takes the change by value so that its records can be moved into the entry. A removal's new
// values are left empty, and an insertion leaves the switch for the last return.
JournalEntry entryOf(db::RecordChange change, int64_t timeNs) {
  switch (change.kind) {
    case Kind::Update:
      return {ChangeKind::Update, timeNs, change.record, std::move(change.asRead),
              std::move(change.values)};
    case Kind::Removal:
      return {ChangeKind::Delete, timeNs, change.record, std::move(change.asRead), {}};
    case Kind::Insertion:
      break;
  }
  return {ChangeKind::Insert, timeNs, change.record, std::move(change.asRead),
          std::move(change.values)};
}

}  // namespace journal
