#include "db/reference_tables.h"

#include <optional>
#include <vector>

#include "db/failure_translation.h"
#include "db/parallel_cut.h"
#include "db/record_loop.h"

namespace db {

FileIdentity forEachRecord(const std::filesystem::path& file, int itemsPerRecord,
                           const std::function<void(const std::string_view* items)>& record) {
  return translatingOutOfMemory(file.string() + " does not fit in memory", [&] {
    if (std::optional<CutFile> cut = cutFileInParallel(file, itemsPerRecord)) {
      std::vector<std::string_view> items(static_cast<size_t>(itemsPerRecord));
      size_t pos = 0;
      for (size_t i = 0; i < cut->recordStarts.size(); ++i) {
        cutItems(cut->text.view(), pos, itemsPerRecord, items.data());
        record(items.data());
      }
      return cut->identity;
    }
    std::string text;
    return forEachRecordInFile(file, text, itemsPerRecord, record);
  });
}

FileIdentity loadSkillNameTable(const std::filesystem::path& file, const SkillNameSink& add) {
  return forEachRecord(file, kSkillNameItems, [&add](const std::string_view* items) {
    add(items[0], items[1], items[2]);
  });
}

FileIdentity loadMonsterTable(const std::filesystem::path& file, const MonsterSink& add) {
  return forEachRecord(file, kMonsterItems, [&add](const std::string_view* items) {
    add(items[0], items[1], items[2]);
  });
}

}  // namespace db
