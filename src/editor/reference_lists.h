#pragma once
// The reference tables in their lists. Entry k of every list belongs to record k + 1
// of its table, so lists filled from one table form a group in which equal
// selection indexes mean the same row.
//
// Each table is read in two steps: reading gathers the entries and touches no
// control (so it may run on another thread), filling hands them to the lists.
#include <filesystem>
#include <memory>

#include "ui/fr_skill_npc.h"
#include "ui/list_box.h"
#include "ui/string_list.h"

namespace editor {

// With the folded index of the codes that showing a page searches first, built by
// the reading.
struct SkillNameEntries {
  ui::StringList ids, names, maxLevels;
  std::unique_ptr<ui::FoldedIndex> idIndex;
};

struct MonsterEntries {
  ui::StringList links, names, ids;
  std::unique_ptr<ui::FoldedIndex> linkIndex;
};

// Reads skillnametable.dat; throws db::FileError.
SkillNameEntries readSkillNameTable(const std::filesystem::path& file);
// List1B (ids), Combo1B (names), List1C (maximum levels), List1F (ids) and Combo1F
// (names), in that order.
void fillSkillNameLists(ui::FrSkillNPC& form, SkillNameEntries entries);

// Reads mob_stat_db.txt; throws db::FileError. A table without any record fails
// with kInputPastEnd: the final page setup replaces its row 0.
MonsterEntries readMonsterTable(const std::filesystem::path& file);
// List1N2 (link keys), Combo1N (names) and Combo1ID (ids), in that order.
void fillMonsterLists(ui::FrSkillNPC& form, MonsterEntries entries);

// Both steps at once.
void loadSkillNameTable(ui::FrSkillNPC& form, const std::filesystem::path& file);
void loadMonsterTable(ui::FrSkillNPC& form, const std::filesystem::path& file);

}  // namespace editor
