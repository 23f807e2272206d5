#pragma once
// The fields an update would rewrite behind the user's back. A shown record may hold
// a value that the window cannot show: a link key, state, skill id, interruption or
// condition code that no entry of its list matches (or the monster table's header
// key), a level that the level list or the skill's maximum turns into another. The
// window then holds another value for that field, and an update would store it
// although the user never chose it.
#include <string>
#include <vector>

#include "db/skill_record.h"
#include "ui/fr_skill_npc.h"

namespace editor {

struct RewrittenField {
  int field;
  std::string stored;  // the record's own value
  std::string shown;   // what the window holds, and an update would store
};

// The fields, in field order, where current still holds what the page display put
// into the window (displayed) and that differs from the record's stored value. A
// code that its list spells in other letter case is the same code, as the lists
// find codes with letter case ignored.
std::vector<RewrittenField> untouchedRewrites(const ui::FrSkillNPC& form,
                                              const db::SkillRecord& stored,
                                              const db::SkillRecord& displayed,
                                              const db::SkillRecord& current);

// current with the stored values of fields put back.
db::SkillRecord keepingStored(db::SkillRecord current, const std::vector<RewrittenField>& fields);

}  // namespace editor
