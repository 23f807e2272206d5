#include "editor/startup_files.h"

#include <system_error>

#include "db/reference_tables.h"
#include "db/skill_database.h"

namespace editor {
namespace {

// On a thread of its own; where no thread can be had, read when taken instead.
template <class Read>
auto startReading(Read read, std::filesystem::path file) {
  try {
    return std::async(std::launch::async, read, file);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, read, std::move(file));
  }
}

}  // namespace

StartupFiles::StartupFiles(const std::filesystem::path& dataDirectory)
    : database_(startReading(readSkillDatabase, dataDirectory / db::kSkillDatabaseFile)),
      skillNames_(startReading(readSkillNameTable, dataDirectory / db::kSkillNameTableFile)),
      monsters_(startReading(readMonsterTable, dataDirectory / db::kMonsterTableFile)) {}

}  // namespace editor
