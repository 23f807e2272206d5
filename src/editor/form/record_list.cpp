#include "editor/form/record_list.h"

#include <memory>

#include "db/error_number.h"
#include "db/skill_database.h"
#include "db/stable_read.h"
#include "editor/form/page_numbers.h"

namespace editor {
namespace {

void formRowText(std::string& row, std::string_view monsterLink, std::string_view skillId) {
  row.assign(monsterLink);
  row.append("  ");
  row.append(skillId);
}

// The rows of the record list made from the table when the list reads them: a stored copy
// would cost a third of the loaded text again. They show the records as loaded,
// so an update leaves its row as it was until the file is read again. A table
// owned by a shared_ptr is kept alive by its rows; any other must outlive them.
class RecordRows : public ui::EntrySource {
 public:
  explicit RecordRows(const db::SkillTable& table) : table_(shareOf(table)) {}
  // Grows with records appended to the table after the load.
  int32_t count() const override { return table_->recordCount(); }
  void text(int32_t i, std::string& out) const override {
    formRowText(out, table_->loadedField(i + 1, db::kMonsterLink),
                table_->loadedField(i + 1, db::kSkillId));
  }

 private:
  static std::shared_ptr<const db::SkillTable> shareOf(const db::SkillTable& table) {
    std::shared_ptr<const db::SkillTable> owned = table.weak_from_this().lock();
    return owned ? owned : std::shared_ptr<const db::SkillTable>(std::shared_ptr<void>(), &table);
  }

  std::shared_ptr<const db::SkillTable> table_;
};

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

void assignRecordRows(const db::SkillTable& table, ui::ListBox& recordList) {
  recordList.assignComputedEntries(std::make_unique<RecordRows>(table));
}

void requireFirstPage(int32_t recordCount) {
  if (recordCount < recordOfPage(kFirstPage))
    throw db::FileError(db::kInputPastEnd, std::string(db::kSkillDatabaseFile) +
                                               " には見出しの行のほかにレコードがありません");
}

std::string recordRowText(std::string_view monsterLink, std::string_view skillId) {
  std::string row;
  formRowText(row, monsterLink, skillId);
  return row;
}

}  // namespace editor
