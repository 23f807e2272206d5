#pragma once
// The skill database in the form: the table and the record list List1N, one row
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

// The row of a record in List1N: the link key, two blanks, the skill id.
std::string recordRowText(std::string_view monsterLink, std::string_view skillId);

// Refuses (62) a database with fewer than two records, the header and one record:
// paging needs a first page.
void requireFirstPage(int32_t recordCount);

// The database as read, before the form sees it: reading touches no control, so
// it may run on another thread.
struct LoadedDatabase {
  db::SkillTable table;
  db::FileIdentity identity;
};

// Reads the database into a fresh table, again while the file changes under the
// reading; a database without a first page fails with 62. Throws db::FileError.
LoadedDatabase readSkillDatabase(const std::filesystem::path& file);

// Gives List1N one row for each record of table, made from it when read (the
// rows of the records as loaded, see loadedField). A table owned by a shared_ptr
// is kept alive by its rows; any other must outlive them.
void assignRecordRows(const db::SkillTable& table, ui::ListBox& List1N);

// Makes loaded the table and List1N's rows; returns the identity of its bytes.
db::FileIdentity adoptSkillDatabase(LoadedDatabase loaded, db::SkillTable& table,
                                    ui::ListBox& List1N);

// Reads the database at startup into table and List1N (both empty). A database
// with fewer than two records (the header and one record) fails with 62: paging
// needs a first page. Returns the identity of the bytes read.
db::FileIdentity loadSkillTable(const std::filesystem::path& file, db::SkillTable& table,
                                ui::ListBox& List1N);

// Reads the database again after an append. The file is read into a fresh table
// and a fresh row list first; only when that succeeded are the table and the rows
// of List1N replaced, so a failed reload (FileError) leaves table, rows and display
// as they were. Row 0 keeps the header record's own row text. List1N has nothing
// selected afterwards; the caller shows a page. Returns the identity of the bytes read.
db::FileIdentity reloadSkillTable(const std::filesystem::path& file, db::SkillTable& table,
                                  ui::ListBox& List1N);

}  // namespace editor
