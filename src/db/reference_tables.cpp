#include "db/reference_tables.h"

#include <new>
#include <stdexcept>

#include "db/record_loop.h"

namespace db {

int32_t forEachRecord(const std::filesystem::path& file, int itemsPerRecord,
                      const std::function<void(const std::string_view* items)>& record) {
  try {
    std::string text;
    return forEachRecordInFile(file, text, itemsPerRecord, record);
  } catch (const std::bad_alloc&) {
    throw FileError(kOutOfMemory, file.string() + " does not fit in memory");
  } catch (const std::length_error&) {
    throw FileError(kOutOfMemory, file.string() + " does not fit in memory");
  }
}

void loadSkillNameTable(const std::filesystem::path& file, const SkillNameSink& add) {
  forEachRecord(file, kSkillNameItems,
                [&add](const std::string_view* items) { add(items[0], items[1], items[2]); });
}

void loadMonsterTable(const std::filesystem::path& file, const MonsterSink& add) {
  forEachRecord(file, kMonsterItems,
                [&add](const std::string_view* items) { add(items[0], items[1], items[2]); });
}

}  // namespace db
