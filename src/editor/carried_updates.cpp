#include "editor/carried_updates.h"

namespace editor {

CarriedUpdates placeUpdates(const db::SkillTable& reread, std::vector<UnsavedUpdate> updates) {
  CarriedUpdates carried;
  for (UnsavedUpdate& update : updates) {
    const bool holds = update.record >= 1 && update.record <= reread.recordCount() &&
                       reread.record(update.record) == update.asRead;
    (holds ? carried.placed : carried.unplaced).push_back(std::move(update));
  }
  return carried;
}

}  // namespace editor
