#include "rules/table_reading.h"

#include <memory>
#include <string>

#include "db/error_number.h"
#include "db/parallel_folded_index.h"
#include "db/skill_database.h"
#include "db/stable_read.h"
#include "rules/pages.h"

namespace rules {
namespace {

LoadedDatabase readDatabaseOnce(const std::filesystem::path& file) {
  LoadedDatabase loaded;
  loaded.identity = db::loadSkillTable(file, loaded.table);
  requireFirstPage(loaded.table.recordCount());
  return loaded;
}

// Three columns of a table as they are gathered, one record at a time.
struct Columns {
  db::StringList first, second, third;
};

// The entries are gathered first and handed to each list at once: the lists hold the
// same entries in the same order as with one append per record, and a view
// mirroring a list of fifty thousand entries refreshes once instead of each time.
// A file that changed while it was read is gathered again from the start.
template <class Load>
Columns readColumns(Load load) {
  return db::readUntilStable([&] {
    Columns columns;
    load(columns);
    return columns;
  });
}

std::shared_ptr<const db::StringList> shared(db::StringList& column) {
  return std::make_shared<const db::StringList>(std::move(column));
}

// The table of the columns, the first with its folded index, built in parts.
template <class Table>
Table tableOf(Columns& read) {
  std::unique_ptr<db::FoldedIndex> index = db::foldedIndexInParts(read.first);
  return {db::FoldedList(std::move(read.first), std::move(index)), shared(read.second),
          shared(read.third)};
}

}  // namespace

LoadedDatabase readSkillDatabase(const std::filesystem::path& file) {
  return db::readUntilStable([&] { return readDatabaseOnce(file); });
}

db::SkillNameTable readSkillNameTable(const std::filesystem::path& file) {
  Columns read = readColumns([&](Columns& columns) {
    db::loadSkillNameTable(
        file, [&](std::string_view skillId, std::string_view skillName, std::string_view maxLevel) {
          columns.first.append(skillId);
          columns.second.append(skillName);
          columns.third.append(maxLevel);
        });
  });
  return tableOf<db::SkillNameTable>(read);
}

db::MonsterTable readMonsterTable(const std::filesystem::path& file) {
  Columns read = readColumns([&](Columns& columns) {
    db::loadMonsterTable(file, [&](std::string_view monsterId, std::string_view monsterLink,
                                   std::string_view monsterName) {
      columns.first.append(monsterLink);
      columns.second.append(monsterName);
      columns.third.append(monsterId);
    });
  });
  if (read.first.size() == 0)
    throw db::FileError(db::kInputPastEnd,
                        std::string(db::kMonsterTableFile) + " にレコードがひとつもありません");
  return tableOf<db::MonsterTable>(read);
}

}  // namespace rules
