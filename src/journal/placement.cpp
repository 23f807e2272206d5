/*
 * Groups the journal's entries by record, folds each group into one final state, and compares the
 * table's record with the values its changes noted. A match goes to placed unless the file already
 * has the result; a mismatch or a number beyond the table goes to unplaced. The map's order puts
 * both lists in record order.
 */
#include "journal/placement.h"

#include <map>

namespace journal {
namespace {

struct RecordHistory {
  std::vector<const JournalEntry*> changes;  // in the order they were made
};

bool holds(const db::SkillTable& table, int32_t record, const db::SkillRecord& values) {
  for (int f = 0; f < db::kSkillFieldCount; ++f)
    if (table.field(record, f) != values[f]) return false;
  return true;
}

PlacedChange finalState(int32_t record, const RecordHistory& history) {
  PlacedChange state;
  state.record = record;
  // Deletes and restores alone keep these values; an update, a delete and a restore end with the
  // update's values, not deleted.
  state.values = history.changes.front()->asRead;
  for (const JournalEntry* change : history.changes) {
    switch (change->kind) {
      case ChangeKind::Update:
        state.values = change->values;
        state.deleted = false;
        break;
      case ChangeKind::Delete:
        state.deleted = true;
        break;
      case ChangeKind::Restore:
        state.deleted = false;
        break;
    }
  }
  return state;
}

// Whether the record holds what one of its changes was made on or wrote.
bool madeOnThis(const db::SkillTable& table, int32_t record, const RecordHistory& history) {
  // With a field updated from 5 to 7 and then to 9, a file holding 5, 7 or 9 matches; 8 does not.
  for (const JournalEntry* change : history.changes) {
    if (holds(table, record, change->asRead)) return true;
    if (change->kind == ChangeKind::Update && holds(table, record, change->values)) return true;
  }
  return false;
}

}  // namespace

Placement placeChanges(const std::vector<JournalEntry>& entries, const db::SkillTable& table) {
  std::map<int32_t, RecordHistory> histories;
  for (const JournalEntry& entry : entries) histories[entry.record].changes.push_back(&entry);

  Placement placement;
  for (const auto& [record, history] : histories) {
    PlacedChange state = finalState(record, history);
    if (record > table.recordCount()) {
      placement.pastTheEnd = true;
      placement.unplaced.push_back(std::move(state));
      continue;
    }
    if (!madeOnThis(table, record, history)) {
      placement.unplaced.push_back(std::move(state));
      continue;
    }
    // holds compares values alone, so a final delete is placed even when they match.
    if (!state.deleted && holds(table, record, state.values)) continue;  // the file has it
    placement.placed.push_back(std::move(state));
  }
  return placement;
}

}  // namespace journal
