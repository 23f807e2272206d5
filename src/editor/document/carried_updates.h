#pragma once
// The updates and removals the file does not hold yet, by their record's number in
// the file and what the file holds there: what the document reports of its
// unsaved state (skill_document.h). Where they go when the file is read again is
// db::placeChanges' rule (db/record_changes.h).
#include <cstdint>

#include "db/skill_record.h"

namespace editor {

struct UnsavedUpdate {
  int32_t record = 0;      // its number in the file as the editor read or wrote it
  db::SkillRecord asRead;  // what the file held there then
  db::SkillRecord values;  // what the table holds now
};

struct UnsavedRemoval {
  int32_t record = 0;      // its number in the file as the editor read or wrote it
  db::SkillRecord asRead;  // what the file held there then
};

}  // namespace editor
