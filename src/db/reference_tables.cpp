#include "db/reference_tables.h"

#include <new>
#include <stdexcept>

#include "db/record_loop.h"

namespace db {

FileIdentity forEachRecord(const std::filesystem::path& file, int itemsPerRecord,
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
