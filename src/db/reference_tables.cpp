#include "db/reference_tables.h"

#include "db/failure_translation.h"
#include "db/record_loop.h"

namespace db {

FileIdentity forEachRecord(const std::filesystem::path& file, int itemsPerRecord,
                           const std::function<void(const std::string_view* items)>& record) {
  // The callers keep what they need of each record: the text need not stay.
  return translatingOutOfMemory(file.string() + " does not fit in memory", [&] {
    return forEachRecordInFileKeepingNothing(file, itemsPerRecord, record);
  });
}

FileIdentity loadSkillNameTable(const std::filesystem::path& file, const SkillNameSink& add) {
  return forEachRecord(file, kSkillNameItems, [&add](const std::string_view* items) {
    add(items[0], items[1], items[2]);
  });
}

FileIdentity loadMonsterTable(const std::filesystem::path& file, const MonsterSink& add) {
  // Of its many items the editor reads the first three: only those are cut.
  return translatingOutOfMemory(file.string() + " does not fit in memory", [&] {
    return forEachRecordsLeadingItemsInFile(
        file, kMonsterItems, 3,
        [&add](const std::string_view* items) { add(items[0], items[1], items[2]); });
  });
}

}  // namespace db
