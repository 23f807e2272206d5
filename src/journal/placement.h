#pragma once
// Which changes of a journal can go back into the table read at the next start.
// A change is placed only where its record still holds what it was made on: the
// values as read, or the values of one of the record's own changes (a save wrote
// them while later changes went on). Anything else belongs to another program's
// edit and is never written over: it is handed back unplaced, for the user to see.
#include <cstdint>
#include <vector>

#include "db/skill_table.h"
#include "journal/journal_format.h"

namespace journal {

// A record's state after all of its journal's changes.
struct PlacedChange {
  int32_t record = 0;
  bool deleted = false;
  db::SkillRecord values;  // the record's values (the last update's, else as read)

  bool operator==(const PlacedChange&) const = default;
};

struct Placement {
  // In record order; a record that already holds its final state is in neither list.
  std::vector<PlacedChange> placed;
  std::vector<PlacedChange> unplaced;
  // A record number the table does not have (the file lost records since).
  bool pastTheEnd = false;
};

// The table as read from the file, before anything was put into it.
Placement placeChanges(const std::vector<JournalEntry>& entries, const db::SkillTable& table);

}  // namespace journal
