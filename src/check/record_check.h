#pragma once
// What the window makes of one record of the skill database, found with the field
// editors' own rules on the lists the editor fills at startup, without a form.
//
// The record is taken as shown when the user pages onto it from a record with other
// values, as paging normally does: every value box changes, so every rule runs, and
// the monster lists already have a monster selected.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "check/list_lookup.h"
#include "db/folded_list.h"
#include "db/reference_tables.h"
#include "db/skill_record.h"

namespace check {

using RecordFields = std::array<std::string_view, db::kSkillFieldCount>;

// The lists of a started editor as data, with what the check asks of them made
// ready: the reference tables as the editor's startup reads them and the choice
// tables. Read only, so that several threads can check records at once.
class RecordLists {
 public:
  // The code lists look up copies of the tables' handles: the tables' columns are
  // shared, and the caller's tables need not outlive this.
  RecordLists(const db::SkillNameTable& skillNameTable, const db::MonsterTable& monsterTableRead);
  RecordLists(const RecordLists&) = delete;
  RecordLists& operator=(const RecordLists&) = delete;

  // A code list with its label list and whether an update could write each entry.
  struct CodeList {
    CodeList(const db::FoldedList& codes, std::shared_ptr<const db::StringList> labels);
    ListLookup lookup;
    std::shared_ptr<const db::StringList> labels;
    std::vector<bool> writable;
  };

  // Starts loading what checkRecord will look up for the record in the large lists.
  void prefetch(const RecordFields& record) const {
    monsters.lookup.prefetch(record[db::kMonsterLink]);
    skills.lookup.prefetch(record[db::kSkillId]);
  }

  // The code list of a field, as its descriptor names it; nullptr for a field
  // without one.
  const CodeList* codeListOf(int field) const { return codeLists_[static_cast<size_t>(field)]; }

  // The tables the code lists below look up, held here (they share their columns)
  // so that they live as long as the lookups, and are made before them.
  const db::SkillNameTable skillNames;
  const db::MonsterTable monsterTable;
  const db::FoldedList stateCodes, cancelCodes, conditionCodes;

  const CodeList monsters, states, skills, cancels, conditions;

 private:
  const CodeList* codeListOfRow(int field) const;
  // codeListOfRow of each field, made once.
  std::array<const CodeList*, db::kSkillFieldCount> codeLists_{};
};

// Appends a finding for every field that the window shows differently from the
// record, or that an update would store differently (kind, field, value, shown,
// stored, detail; the caller places it in its file).
void checkRecord(const RecordLists& lists, const RecordFields& record,
                 std::vector<Finding>& findings);

}  // namespace check
