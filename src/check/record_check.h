#pragma once
// What the window makes of one record of the skill database, found with the field
// editors' own rules on the lists the editor fills at startup, without showing it.
//
// The record is taken as shown when the user pages onto it from a record with other
// values, as paging normally does: every value box changes, so every rule runs, and
// the monster lists already have a monster selected.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "check/list_lookup.h"
#include "db/skill_record.h"
#include "ui/fr_skill_npc.h"

namespace check {

using RecordFields = std::array<std::string_view, db::kSkillFieldCount>;

// The lists of a started editor, with what the check asks of them made ready: read
// only, so that several threads can check records at once. form must hold the
// reference tables and the choice tables as the editor's startup fills them, and
// must not change while this lives.
class RecordLists {
 public:
  explicit RecordLists(const ui::FrSkillNPC& form);

  // A code list with its label list and whether an update could write each entry.
  struct CodeList {
    CodeList(const ui::ListBox& codes, const ui::ListBox& labels);
    ListLookup lookup;
    const ui::ListBox& labels;
    std::vector<bool> writable;
  };

  // Starts loading what checkRecord will look up for the record in the large lists.
  void prefetch(const RecordFields& record) const {
    monsters.lookup.prefetch(record[db::kMonsterLink]);
    skills.lookup.prefetch(record[db::kSkillId]);
  }

  const ui::FrSkillNPC& form;
  CodeList monsters, states, skills, cancels, conditions;
};

// Appends a finding for every field that the window shows differently from the
// record, or that an update would store differently (kind, field, value, shown,
// stored, detail; the caller places it in its file).
void checkRecord(const RecordLists& lists, const RecordFields& record,
                 std::vector<Finding>& findings);

}  // namespace check
