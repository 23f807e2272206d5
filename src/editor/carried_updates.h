#pragma once
// Unsaved updates carried onto the table read again from a file that another
// program changed: an update goes over to the record of the same number when
// that record still holds the values the editor read (or wrote) there; where it
// changed or is gone, the update cannot be placed. A removal not saved goes over
// the same way: the record of its number is taken out of the table read again
// when it still holds what the editor read there.
#include <cstdint>
#include <vector>

#include "db/skill_record.h"
#include "db/skill_table.h"

namespace editor {

struct UnsavedUpdate {
  int32_t record = 0;      // its number in the file as the editor read or wrote it
  db::SkillRecord asRead;  // what the file held there then
  db::SkillRecord values;  // what the table holds now
};

struct CarriedUpdates {
  std::vector<UnsavedUpdate> placed;
  std::vector<UnsavedUpdate> unplaced;
};

CarriedUpdates placeUpdates(const db::SkillTable& reread, std::vector<UnsavedUpdate> updates);

struct UnsavedRemoval {
  int32_t record = 0;      // its number in the file as the editor read or wrote it
  db::SkillRecord asRead;  // what the file held there then
};

struct CarriedRemovals {
  std::vector<UnsavedRemoval> placed;  // ascending by record
  std::vector<UnsavedRemoval> unplaced;
};

CarriedRemovals placeRemovals(const db::SkillTable& reread, std::vector<UnsavedRemoval> removals);

}  // namespace editor
