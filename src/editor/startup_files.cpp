#include "editor/startup_files.h"

#include "db/reference_tables.h"
#include "db/skill_database.h"

namespace editor {

StartupFiles::StartupFiles(const std::filesystem::path& dataDirectory)
    : database_(std::async(std::launch::async, readSkillDatabase,
                           dataDirectory / db::kSkillDatabaseFile)),
      skillNames_(std::async(std::launch::async, readSkillNameTable,
                             dataDirectory / db::kSkillNameTableFile)),
      monsters_(std::async(std::launch::async, readMonsterTable,
                           dataDirectory / db::kMonsterTableFile)) {}

}  // namespace editor
