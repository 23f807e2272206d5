#include "editor/carried_updates.h"

namespace editor {

namespace {

// Each change goes over where the record of its number in the table read again
// is the one read there.
template <class Change, class Carried>
Carried place(const db::SkillTable& reread, std::vector<Change> changes) {
  Carried carried;
  for (Change& change : changes) {
    const bool holds = change.record >= 1 && change.record <= reread.recordCount() &&
                       reread.record(change.record) == change.asRead;
    (holds ? carried.placed : carried.unplaced).push_back(std::move(change));
  }
  return carried;
}

}  // namespace

CarriedUpdates placeUpdates(const db::SkillTable& reread, std::vector<UnsavedUpdate> updates) {
  return place<UnsavedUpdate, CarriedUpdates>(reread, std::move(updates));
}

CarriedRemovals placeRemovals(const db::SkillTable& reread, std::vector<UnsavedRemoval> removals) {
  return place<UnsavedRemoval, CarriedRemovals>(reread, std::move(removals));
}

}  // namespace editor
