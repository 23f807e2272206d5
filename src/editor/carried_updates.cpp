#include "editor/carried_updates.h"

namespace editor {

namespace {

// Whether the record of this number in the table read again is the one read there.
bool stillHolds(const db::SkillTable& reread, int32_t record, const db::SkillRecord& asRead) {
  return record >= 1 && record <= reread.recordCount() && reread.record(record) == asRead;
}

}  // namespace

CarriedUpdates placeUpdates(const db::SkillTable& reread, std::vector<UnsavedUpdate> updates) {
  CarriedUpdates carried;
  for (UnsavedUpdate& update : updates) {
    const bool holds = stillHolds(reread, update.record, update.asRead);
    (holds ? carried.placed : carried.unplaced).push_back(std::move(update));
  }
  return carried;
}

CarriedRemovals placeRemovals(const db::SkillTable& reread, std::vector<UnsavedRemoval> removals) {
  CarriedRemovals carried;
  for (UnsavedRemoval& removal : removals) {
    const bool holds = stillHolds(reread, removal.record, removal.asRead);
    (holds ? carried.placed : carried.unplaced).push_back(std::move(removal));
  }
  return carried;
}

}  // namespace editor
