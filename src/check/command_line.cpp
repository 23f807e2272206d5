/*
 * Turns the program's arguments into an action, an output format and a list of folders to check.
 * Arguments are read left to right, and the first mistake or request for help or the version ends
 * the reading. Each path is reduced to its data folder, then compared by identity with those
 * already taken, so a folder recognised as the same is listed once.
 */
#include "check/command_line.h"

#include <optional>
#include <system_error>

#include "db/reference_tables.h"
#include "db/skill_database.h"

namespace check {
namespace {

bool isDataFileName(const std::filesystem::path& name) {
  return name == db::kSkillDatabaseFile || name == db::kSkillNameTableFile ||
         name == db::kMonsterTableFile;
}

// Keeps the user's spelling: "data" and "data/" both give "data/", and an empty folder gives an
// empty prefix.
std::string prefixOf(const std::string& folder) {
  if (folder.empty()) return {};
  return folder.back() == '/' ? folder : folder + "/";
}

// The same folder however it is spelt ("data", "data/", "./data", a link to it).
std::filesystem::path identityOf(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
  // Resolves links and accepts a path whose last parts don't exist, so a missing folder has an
  // identity too.
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::absolute(path, error).lexically_normal() : canonical;
}

std::optional<Format> formatNamed(const std::string& name) {
  if (name == "text") return Format::Text;
  if (name == "json") return Format::Json;
  if (name == "github") return Format::Github;
  return std::nullopt;
}

}  // namespace

std::optional<DataFolder> dataFolderOf(const std::string& path) {
  const std::filesystem::path named(path);
  std::error_code error;
  // With an error code, a failed lookup doesn't throw; it leaves both flags below false.
  const auto status = std::filesystem::status(named, error);
  const bool isFolder = std::filesystem::is_directory(status);
  const bool exists = std::filesystem::exists(status);
  // Decided by the name alone, so a data file that is missing still leads to its folder. A bare
  // file name has an empty parent, which gives an empty folder and prefix.
  if (!isFolder && isDataFileName(named.filename())) {
    const std::string folder = named.parent_path().string();
    return DataFolder{folder, prefixOf(folder)};
  }
  // Anything else that stands there is not data; a path that leads nowhere is a
  // folder whose files are all missing.
  if (exists && !isFolder) return std::nullopt;
  return DataFolder{named, prefixOf(path)};
}

// Order matters: "--help --bogus" returns Help, while "--bogus --help" returns Wrong. Those early
// returns can leave the folder list empty.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  auto wrong = [&line](CommandLine::Complaint complaint, const std::string& argument) {
    line.action = CommandLine::Action::Wrong;
    line.complaint = complaint;
    line.argument = argument;
    return line;
  };
  std::vector<std::filesystem::path> seen;
  bool pathsOnly = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" counts as a path, and so does everything after "--".
    if (!pathsOnly && argument.starts_with("-") && argument != "-") {
      if (argument == "--") {
        pathsOnly = true;
      } else if (argument == "-h" || argument == "--help") {
        line.action = CommandLine::Action::Help;
        return line;
      } else if (argument == "--version") {
        line.action = CommandLine::Action::Version;
        return line;
      } else if (argument == "--json") {
        line.format = Format::Json;
      } else if (argument == "--format" || argument.starts_with("--format=")) {
        std::string name;
        if (argument == "--format") {
          if (i + 1 == arguments.size())
            return wrong(CommandLine::Complaint::MissingFormat, argument);
          // Takes the next argument whatever it looks like: "--format --json" complains of an
          // unknown format named "--json".
          name = arguments[++i];
        } else {
          name = argument.substr(std::string_view("--format=").size());
        }
        const std::optional<Format> format = formatNamed(name);
        if (!format) return wrong(CommandLine::Complaint::UnknownFormat, name);
        // A later format option replaces an earlier one.
        line.format = *format;
      } else {
        return wrong(CommandLine::Complaint::UnknownOption, argument);
      }
      continue;
    }
    std::optional<DataFolder> folder = dataFolderOf(argument);
    if (!folder) return wrong(CommandLine::Complaint::NotDataPath, argument);
    const std::filesystem::path identity = identityOf(folder->folder);
    bool already = false;
    for (const std::filesystem::path& s : seen) already = already || s == identity;
    // The first spelling stays and sets the prefix. Naming two data files of one folder also ends
    // here, with a single entry.
    if (already) continue;
    seen.push_back(identity);
    line.folders.push_back(std::move(*folder));
  }
  // Reading to the end without a path yields one default DataFolder, so the list isn't empty on
  // this return.
  if (line.folders.empty()) line.folders.push_back(DataFolder{});
  return line;
}

}  // namespace check
