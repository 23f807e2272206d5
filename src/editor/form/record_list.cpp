#include "editor/form/record_list.h"

#include "db/error_number.h"
#include "db/skill_database.h"
#include "db/stable_read.h"
#include "editor/form/page_numbers.h"

namespace editor {
namespace {

LoadedDatabase readDatabaseOnce(const std::filesystem::path& file) {
  LoadedDatabase loaded;
  loaded.identity = db::loadSkillTable(file, loaded.table);
  requireFirstPage(loaded.table.recordCount());
  return loaded;
}

}  // namespace

LoadedDatabase readSkillDatabase(const std::filesystem::path& file) {
  return db::readUntilStable([&] { return readDatabaseOnce(file); });
}

void requireFirstPage(int32_t recordCount) {
  if (recordCount < recordOfPage(kFirstPage))
    throw db::FileError(db::kInputPastEnd, std::string(db::kSkillDatabaseFile) +
                                               " には見出しの行のほかにレコードがありません");
}

void formRowText(std::string& row, std::string_view monsterLink, std::string_view skillId) {
  row.assign(monsterLink);
  row.append("  ");
  row.append(skillId);
}

std::string recordRowText(std::string_view monsterLink, std::string_view skillId) {
  std::string row;
  formRowText(row, monsterLink, skillId);
  return row;
}

}  // namespace editor
