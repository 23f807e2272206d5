#pragma once
// Unsaved updates carried onto the table read again from a file that another
// program changed: an update goes over to the record of the same number when
// that record still holds the values the editor read (or wrote) there; where it
// changed or is gone, the update cannot be placed.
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

}  // namespace editor
