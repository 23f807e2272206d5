#include "editor/form/startup_files.h"

#include <thread>

#include "db/error_number.h"
#include "db/own_thread.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "editor/document/thread_precedence.h"

namespace editor {
namespace {

// Reads a file with read, giving way to the window's thread (the one that made the
// readings, which reads itself where no thread could be had); a failure names the
// file, so that the startup dialog can say where it is wrong.
template <class Read>
auto namingTheFile(Read read) {
  return [read, window = std::this_thread::get_id()](const std::filesystem::path& file) {
    if (std::this_thread::get_id() != window) yieldPrecedenceToTheWindow();
    try {
      return read(file);
    } catch (db::FileError& error) {
      error.setFile(file.string());
      throw;
    }
  };
}

}  // namespace

StartupFiles::StartupFiles(const std::filesystem::path& dataDirectory)
    : database_(db::startOnOwnThread(namingTheFile(rules::readSkillDatabase),
                                     dataDirectory / db::kSkillDatabaseFile)),
      skillNames_(db::startOnOwnThread(namingTheFile(rules::readSkillNameTable),
                                       dataDirectory / db::kSkillNameTableFile)),
      monsters_(db::startOnOwnThread(namingTheFile(rules::readMonsterTable),
                                     dataDirectory / db::kMonsterTableFile)) {}

}  // namespace editor
