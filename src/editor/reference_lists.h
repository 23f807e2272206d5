#pragma once
// The reference tables in their lists. Entry k of every list belongs to record k + 1
// of its table, so lists filled from one table form a group in which equal
// selection indexes mean the same row.
//
// Each table is read in two steps: reading gathers the table as data and touches no
// control (so it may run on another thread, and the database check reads it without
// a form), showing hands it to the lists, which show its columns where the table
// keeps them.
#include <filesystem>
#include <memory>
#include <vector>

#include "db/reference_tables.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// The keyboard search indexes of the reference lists, each built on a thread of its
// own that gives the window's thread precedence, from the end of the startup on:
// ready before the user types a first letter, whose search then costs what a
// later one does. A list searched sooner waits for its index. Waits for every
// build when it goes.
class ListSearchIndexes {
 public:
  // Starts the index of what list shows now and hands it to the list.
  void start(ui::ListBox& list);
  void waitForAll() const;

 private:
  std::vector<ui::PendingPrefixIndex> pending_;
};

// The reference lists' indexes, once they hold what the window shows.
void startReferenceListIndexes(ui::FrSkillNPC& form, ListSearchIndexes& indexes);

// Reads skillnametable.dat, with the folded index of the ids that showing a page
// searches first; throws db::FileError.
db::SkillNameTable readSkillNameTable(const std::filesystem::path& file);
// List1B (ids), Combo1B (names), List1C (maximum levels), List1F (ids) and Combo1F
// (names), in that order.
void fillSkillNameLists(ui::FrSkillNPC& form, const db::SkillNameTable& table);

// Reads mob_stat_db.txt, with the folded index of the link keys; throws
// db::FileError. A table without any record fails with kInputPastEnd: the final page
// setup replaces its row 0.
db::MonsterTable readMonsterTable(const std::filesystem::path& file);
// List1N2 (link keys), Combo1N (names) and Combo1ID (ids), in that order.
void fillMonsterLists(ui::FrSkillNPC& form, const db::MonsterTable& table);

}  // namespace editor
