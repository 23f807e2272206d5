#pragma once
// What holds on the form after every completed cascade, checked from the outside.
#include <string>

#include "db/skill_table.h"
#include "ui/fr_skill_npc.h"

namespace property {

// The first invariant that does not hold, or an empty text. monsterShown tells
// whether a monster was ever selected; from then on the monster group never goes
// back to nothing selected.
std::string brokenInvariant(const ui::FrSkillNPC& form, const db::SkillTable& table,
                            bool monsterShown);

}  // namespace property
