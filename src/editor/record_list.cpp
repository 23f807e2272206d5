#include "editor/record_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>

#include "db/error_number.h"
#include "db/skill_database.h"
#include "db/stable_read.h"
#include "editor/page_navigation.h"
#include "ui/string_list.h"

namespace editor {
namespace {

void formRowText(std::string& row, std::string_view monsterLink, std::string_view skillId) {
  row.assign(monsterLink);
  row.append("  ");
  row.append(skillId);
}

struct LoadedDatabase {
  db::SkillTable table;
  ui::StringList rows;
  db::FileIdentity identity;
};

LoadedDatabase readDatabaseOnce(const std::filesystem::path& file, int32_t expectedRecords) {
  LoadedDatabase loaded;
  // Room for every row at once, so that the list is not copied while it grows: a
  // row is no longer than its record, and a record of a file written line by line
  // takes at least ten bytes (nine commas and a line end); only a file of empty
  // items cut across lines needs more, and then the list grows as it would anyway.
  // Room that stays unused is never touched.
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(file, error);
  if (!error && bytes / 10 < static_cast<uintmax_t>(std::numeric_limits<int32_t>::max()))
    loaded.rows.reserve(std::max(expectedRecords, static_cast<int32_t>(bytes / 10)),
                        static_cast<size_t>(bytes));
  else if (expectedRecords > 0)
    loaded.rows.reserve(expectedRecords, 0);
  std::string row;  // one buffer for every row: no allocation per record
  loaded.identity = db::loadSkillTable(file, loaded.table,
                                       [&](std::string_view monsterLink, std::string_view skillId) {
                                         formRowText(row, monsterLink, skillId);
                                         loaded.rows.append(row);
                                       });
  requireFirstPage(loaded.table.recordCount());
  return loaded;
}

// A file that changed while it was read is read again, into a fresh table and rows.
LoadedDatabase readDatabase(const std::filesystem::path& file, int32_t expectedRecords) {
  return db::readUntilStable([&] { return readDatabaseOnce(file, expectedRecords); });
}

}  // namespace

void requireFirstPage(int32_t recordCount) {
  if (recordCount < recordOfPage(kFirstPage))
    throw db::FileError(db::kInputPastEnd, std::string(db::kSkillDatabaseFile) +
                                               " には見出しの行のほかに項目がありません");
}

std::string recordRowText(std::string_view monsterLink, std::string_view skillId) {
  std::string row;
  formRowText(row, monsterLink, skillId);
  return row;
}

db::FileIdentity loadSkillTable(const std::filesystem::path& file, db::SkillTable& table,
                                ui::ListBox& List1N) {
  LoadedDatabase loaded = readDatabase(file, 0);
  table = std::move(loaded.table);
  List1N.assignEntries(std::move(loaded.rows));
  return loaded.identity;
}

db::FileIdentity reloadSkillTable(const std::filesystem::path& file, db::SkillTable& table,
                                  ui::ListBox& List1N) {
  // The old count is a good guess for the new one (one less than after an append).
  LoadedDatabase loaded = readDatabase(file, table.recordCount());
  table = std::move(loaded.table);
  List1N.assignEntries(std::move(loaded.rows));
  return loaded.identity;
}

}  // namespace editor
