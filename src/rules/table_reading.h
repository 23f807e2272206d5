#pragma once
// The three files as the editor reads them at its start, and what it refuses of
// them: a database without a first page, a monster table without any record.
// Reading touches no control, so it may run on another thread, and the checker
// reads what the editor would, without a form.
#include <filesystem>

#include "db/file_identity.h"
#include "db/reference_tables.h"
#include "db/skill_table.h"

namespace rules {

// The database as read, before the form sees it.
struct LoadedDatabase {
  db::SkillTable table;
  db::FileIdentity identity;
};

// Reads the database into a fresh table, again while the file changes under the
// reading; a database without a first page fails with kInputPastEnd. Throws
// db::FileError.
LoadedDatabase readSkillDatabase(const std::filesystem::path& file);

// Reads skillnametable.dat, with the folded index of the ids that showing a page
// searches first; throws db::FileError.
db::SkillNameTable readSkillNameTable(const std::filesystem::path& file);

// Reads mob_stat_db.txt, with the folded index of the link keys; throws
// db::FileError. A table without any record fails with kInputPastEnd: the final page
// setup replaces its row 0.
db::MonsterTable readMonsterTable(const std::filesystem::path& file);

}  // namespace rules
