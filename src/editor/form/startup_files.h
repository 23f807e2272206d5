#pragma once
// The three files of startup, read on worker threads from the moment this object
// is made, so that reading them overlaps the window toolkit's own start:
//
//   editor::StartupFiles files(dataDirectory);  // first thing in main
//   ...                                         // the toolkit starts meanwhile
//   editor.startup(files);                      // takes each file in startup order
//
// Each take waits for its file and throws what reading it threw, so a failure
// reaches startup at the same step, and with the same number, as when the files
// are read one after the other there. Reading changes nothing: a later launch that
// ends at the single-instance test has only read.
#include <filesystem>
#include <future>

#include "editor/form/record_list.h"
#include "editor/form/reference_lists.h"
#include "rules/table_reading.h"

namespace editor {

class StartupFiles {
 public:
  explicit StartupFiles(const std::filesystem::path& dataDirectory);
  // Waits for every reading that is still running.
  ~StartupFiles() = default;
  StartupFiles(const StartupFiles&) = delete;
  StartupFiles& operator=(const StartupFiles&) = delete;

  // Each once, in this order.
  rules::LoadedDatabase takeDatabase() { return database_.get(); }
  db::SkillNameTable takeSkillNames() { return skillNames_.get(); }
  db::MonsterTable takeMonsters() { return monsters_.get(); }

 private:
  std::future<rules::LoadedDatabase> database_;
  std::future<db::SkillNameTable> skillNames_;
  std::future<db::MonsterTable> monsters_;
};

}  // namespace editor
