#include "editor/startup_files.h"

#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "editor/own_thread.h"

namespace editor {

StartupFiles::StartupFiles(const std::filesystem::path& dataDirectory)
    : database_(startOnOwnThread(readSkillDatabase, dataDirectory / db::kSkillDatabaseFile)),
      skillNames_(startOnOwnThread(readSkillNameTable, dataDirectory / db::kSkillNameTableFile)),
      monsters_(startOnOwnThread(readMonsterTable, dataDirectory / db::kMonsterTableFile)) {}

}  // namespace editor
