#pragma once
// The reference tables in their lists. Entry k of every list belongs to record k + 1
// of its table, so lists filled from one table form a group in which equal
// selection indexes mean the same row.
//
// Each table is read in two steps: reading (rules/table_reading.h) gathers the
// table as data and touches no control, showing (here) hands it to the lists, which
// show its columns where the table keeps them.
#include <initializer_list>
#include <thread>

#include "db/reference_tables.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// The keyboard search indexes of the reference lists, built one after the other on
// a thread of their own that takes only time nobody else wants, from once the
// window stands: ready before the user types a first letter, whose search then
// costs what a later one does. A list searched sooner waits for its index. Waits
// for the thread when it goes.
class ListSearchIndexes {
 public:
  ListSearchIndexes() = default;
  ~ListSearchIndexes();
  ListSearchIndexes(const ListSearchIndexes&) = delete;
  ListSearchIndexes& operator=(const ListSearchIndexes&) = delete;

  // Once: the index of what each list shows now, handed to the list, in this order.
  void start(std::initializer_list<ui::ListBox*> lists);
  // Blocks until every index is built.
  void waitForAll();

 private:
  std::thread builder_;
};

// The reference lists' indexes, the monster names first, once the lists hold what
// the window shows.
void startReferenceListIndexes(ui::FrSkillNPC& form, ListSearchIndexes& indexes);

// The skill ids, names and maximum levels, then the condition value's skill ids and
// names, in that order.
void fillSkillNameLists(ui::FrSkillNPC& form, const db::SkillNameTable& table);

// The monsters' link keys, names and ids, in that order.
void fillMonsterLists(ui::FrSkillNPC& form, const db::MonsterTable& table);

}  // namespace editor
