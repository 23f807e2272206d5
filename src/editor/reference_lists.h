#pragma once
// The reference tables in their lists. Entry k of every list belongs to record k + 1
// of its table, so lists filled from one table form a group in which equal
// selection indexes mean the same row.
#include <filesystem>

#include "ui/fr_skill_npc.h"

namespace editor {

// skillnametable.dat into List1B (ids), Combo1B (names), List1C (maximum levels),
// List1F (ids) and Combo1F (names), in that order.
void loadSkillNameTable(ui::FrSkillNPC& form, const std::filesystem::path& file);

// mob_stat_db.txt into List1N2 (link keys), Combo1N (names) and Combo1ID (ids), in
// that order. A table without any record fails with 62: the final page setup
// replaces its row 0.
void loadMonsterTable(ui::FrSkillNPC& form, const std::filesystem::path& file);

}  // namespace editor
