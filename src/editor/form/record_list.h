#pragma once
// The skill database in the form: the table and the record list, one row
// per record ("monsterLink  skillId"), row r belonging to record r + 1.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "db/file_identity.h"
#include "db/skill_table.h"
#include "ui/list_box.h"

namespace editor {

inline constexpr std::string_view kRecordListHeaderRow = "Link ID Name";

// The row of a record in the record list: the link key, two blanks, the skill id.
std::string recordRowText(std::string_view monsterLink, std::string_view skillId);
// The same written into row, which keeps its room from row to row.
void formRowText(std::string& row, std::string_view monsterLink, std::string_view skillId);

// Refuses (kInputPastEnd) a database with fewer than two records, the header and one record:
// paging needs a first page.
void requireFirstPage(int32_t recordCount);

// The database as read, before the form sees it: reading touches no control, so
// it may run on another thread.
struct LoadedDatabase {
  db::SkillTable table;
  db::FileIdentity identity;
};

// Reads the database into a fresh table, again while the file changes under the
// reading; a database without a first page fails with kInputPastEnd. Throws db::FileError.
LoadedDatabase readSkillDatabase(const std::filesystem::path& file);

}  // namespace editor
