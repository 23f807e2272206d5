/*
 * Runs the mending of the data files for every folder of a command line, either writing the result
 * or only telling it. Both ways share one walk that plans each file and hands the plan to a
 * callback, so what is told and what is written come from the same planning. The callbacks keep
 * the exit status and go on to the next file after a refusal.
 */
#include "check/fix_run.h"

#include <optional>
#include <string>
#include <vector>

#include "check/mend.h"
#include "check/messages.h"
#include "check/running_editor.h"
#include "db/error_number.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"

namespace check {
namespace {

constexpr const char* kDataFiles[] = {db::kMonsterTableFile, db::kSkillDatabaseFile,
                                      db::kSkillNameTableFile};

void writeLine(std::FILE* out, const std::string& line) {
  std::fputs((line + "\n").c_str(), out);
}

// Calls visit(file, shown name, mending, the editor working in its folder) for each
// file of each folder, in the order of the report.
template <class Visit>
void forEachMending(const CommandLine& line, Visit&& visit) {
  // Asked for once and used for all folders; the editor is then looked up once a folder, before
  // its files are planned.
  const std::vector<std::filesystem::path> locks = lockFolders();
  for (const DataFolder& folder : line.folders) {
    const std::optional<long> editor = editorRunningIn(folder.folder, locks);
    for (const char* name : kDataFiles) {
      const std::filesystem::path file = folder.folder / name;
      visit(file, folder.prefix + name, planMending(file), editor);
    }
  }
}

}  // namespace

int mendFolders(const CommandLine& line, std::FILE* notes) {
  int status = 0;
  forEachMending(line, [&](const std::filesystem::path& file, const std::string& shown,
                           const Mending& m, std::optional<long> editor) {
    // Such a plan has its after equal to its before, so the next test ends the visit with the
    // status already at 2.
    if (!m.unmappable.empty()) {
      writeLine(notes, unmappableText(shown, m));
      status = 2;
    }
    // Also leaves out a file that could not be read, since changes() needs readable.
    if (!m.changes()) return;
    // The editor holds the folder's records in memory: they are its, not the file's.
    if (editor) {
      writeLine(notes, editorRunningText(shown, *editor));
      status = 2;
      return;
    }
    // A refused save costs only this file. Any other exception ends the walk and reaches the
    // caller.
    try {
      writeMending(file, m);
      writeLine(notes, mendedText(shown, m, MendTense::Done));
    } catch (const db::FileError& error) {
      writeLine(notes, notMendedText(shown, error.what()));
      status = 2;
    }
  });
  return status;
}

int showMendings(const CommandLine& line, std::FILE* out) {
  int status = 0;
  // The editor is ignored here because nothing is written, and a character without a code is told
  // without raising the status.
  forEachMending(line, [&](const std::filesystem::path&, const std::string& shown, const Mending& m,
                           std::optional<long>) {
    if (!m.unmappable.empty()) writeLine(out, unmappableText(shown, m));
    if (!m.changes()) return;
    writeLine(out, mendedText(shown, m, MendTense::Would));
    status = 1;
  });
  std::fflush(out);
  return status;
}

}  // namespace check
