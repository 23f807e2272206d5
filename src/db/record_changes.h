#pragma once
// A change the file does not hold yet, named as that file holds it, and where such
// changes go when the file is read again. One rule places every change, for an add,
// a re-read after another program wrote the file and a restore from the journal:
// a change goes over where the record of its number in the table read again holds,
// in every one of its ten items, the bytes the change was made on. Anything else
// was changed by another program and is never written over: it comes back unplaced.
#include <cstdint>
#include <vector>

#include "db/skill_record.h"
#include "db/skill_table.h"

namespace db {

struct RecordChange {
  enum class Kind : uint8_t {
    Update,     // the record takes values
    Removal,    // the record leaves the table
    Insertion,  // a record the file does not hold (its removal saved, then undone) comes back
  };
  Kind kind = Kind::Update;
  // Update, Removal: the record's number in the file; Insertion: the number there
  // of the record it comes back after (1, the header, at least).
  int32_t record = 0;
  SkillRecord asRead;  // what the file holds at record
  SkillRecord values;  // Update, Insertion: the values the record takes

  bool operator==(const RecordChange&) const = default;
};

struct ChangePlacement {
  std::vector<RecordChange> placed;  // in the order given
  std::vector<RecordChange> unplaced;
};

// An update whose record already holds its values is in neither list (the file
// has it). A removal that would leave no data record is unplaced, as the delete
// command keeps the last one.
ChangePlacement placeChanges(const SkillTable& reread, std::vector<RecordChange> changes);

}  // namespace db
