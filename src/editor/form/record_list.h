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

// Gives the record list one row for each record of table, made from it when read (the
// rows of the records as loaded, see loadedField). A table owned by a shared_ptr
// is kept alive by its rows; any other must outlive them.
void assignRecordRows(const db::SkillTable& table, ui::ListBox& recordList);

}  // namespace editor
