#include "check/fix_run.h"

#include <string>

#include "check/mend.h"
#include "check/messages.h"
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

// Calls visit(file, shown name, mending) for each file of each folder, in the
// order of the report.
template <class Visit>
void forEachMending(const CommandLine& line, Visit&& visit) {
  for (const DataFolder& folder : line.folders)
    for (const char* name : kDataFiles) {
      const std::filesystem::path file = folder.folder / name;
      visit(file, folder.prefix + name, planMending(file));
    }
}

}  // namespace

int mendFolders(const CommandLine& line, std::FILE* notes) {
  int status = 0;
  forEachMending(
      line, [&](const std::filesystem::path& file, const std::string& shown, const Mending& m) {
        if (!m.unmappable.empty()) {
          writeLine(notes, unmappableText(shown, m));
          status = 2;
        }
        if (!m.changes()) return;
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
  forEachMending(line,
                 [&](const std::filesystem::path&, const std::string& shown, const Mending& m) {
                   if (!m.unmappable.empty()) writeLine(out, unmappableText(shown, m));
                   if (!m.changes()) return;
                   writeLine(out, mendedText(shown, m, MendTense::Would));
                   status = 1;
                 });
  std::fflush(out);
  return status;
}

}  // namespace check
