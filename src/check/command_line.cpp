/*
 * Turns the argument list into one CommandLine value in two passes. The first walks the arguments,
 * storing options and setting paths aside; the second, run once every option is known, rejects
 * combinations that clash and turns the paths into data folders without repeats. The first
 * complaint ends the parsing and is returned inside the result, so callers look at the action
 * before using the rest.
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

// Keeps a slash that is already there, so "data" and "data/" both give "data/". An empty folder
// stays empty, since a lone "/" would point at the root.
std::string prefixOf(const std::string& folder) {
  if (folder.empty()) return {};
  return folder.back() == '/' ? folder : folder + "/";
}

// The same folder however it is spelt ("data", "data/", "./data", a link to it).
std::filesystem::path identityOf(const std::filesystem::path& folder) {
  std::error_code error;
  // An empty path stands for the current folder and has to become "." before it can be resolved.
  const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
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
  const auto status = std::filesystem::status(named, error);
  const bool isFolder = std::filesystem::is_directory(status);
  const bool exists = std::filesystem::exists(status);
  // The name alone decides here, so a data file missing from its folder still leads to that
  // folder, while a directory that bears such a name is taken as a folder itself.
  if (!isFolder && isDataFileName(named.filename())) {
    const std::string folder = named.parent_path().string();
    return DataFolder{folder, prefixOf(folder)};
  }
  // Anything else that stands there is not data.
  if (exists && !isFolder) return std::nullopt;
  // A path that does not exist also ends up here as a folder; parseCommandLine rules those out
  // beforehand with leadsSomewhere.
  return DataFolder{named, prefixOf(path)};
}

namespace {

// Whether a PATH leads to something: the folder or file itself, or the folder of a
// data file that is missing from it (a folder is checked whatever it lacks).
bool leadsSomewhere(const std::string& path) {
  const std::filesystem::path named(path);
  std::error_code error;
  if (std::filesystem::exists(named, error)) return true;
  if (!isDataFileName(named.filename())) return false;
  const std::filesystem::path parent = named.parent_path();
  // A bare file name has an empty parent, meaning the current folder, which is_directory would not
  // recognise.
  return parent.empty() || std::filesystem::is_directory(parent, error);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  using Complaint = CommandLine::Complaint;
  CommandLine line;
  // Returns a copy of line as filled so far, so options read before the mistake, such as the
  // output format, are kept in the result.
  auto wrong = [&line](Complaint complaint, const std::string& argument) {
    line.action = CommandLine::Action::Wrong;
    line.complaint = complaint;
    line.argument = argument;
    return line;
  };
  std::vector<std::filesystem::path> seen;
  std::vector<std::string> paths;
  bool pathsOnly = false;
  bool fix = false, diff = false, textconv = false, tables = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" counts as a path, and after "--" so does everything else, even with a leading
    // dash.
    if (pathsOnly || !argument.starts_with("-") || argument == "-") {
      paths.push_back(argument);
      continue;
    }
    // An option with a value: --name=value or --name value.
    std::string value;
    // In the two-argument form this moves i onto the value, so "--format json" uses up both.
    // argument still refers to the option itself afterwards. "--format=" succeeds with an empty
    // value.
    auto takesValue = [&](std::string_view name) {
      if (argument == name) {
        if (i + 1 == arguments.size()) return false;
        value = arguments[++i];
        return true;
      }
      if (argument.starts_with(std::string(name) + "=")) {
        value = argument.substr(name.size() + 1);
        return true;
      }
      return false;
    };
    // Only tests the name and consumes nothing, which lets a branch be chosen first and a missing
    // value be told apart from an unknown option.
    auto isValueOption = [&](std::string_view name) {
      return argument == name || argument.starts_with(std::string(name) + "=");
    };
    if (argument == "--") {
      pathsOnly = true;
    } else if (argument == "-h" || argument == "--help") {
      line.action = CommandLine::Action::Help;
      // Whichever comes first wins: an earlier wrong option has already returned, and later
      // arguments are not looked at.
      return line;
    } else if (argument == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    } else if (argument == "--json") {
      line.format = Format::Json;
    } else if (argument == "--fix") {
      fix = true;
    } else if (argument == "--diff") {
      diff = true;
    } else if (argument == "--textconv") {
      textconv = true;
    } else if (isValueOption("--format")) {
      if (!takesValue("--format")) return wrong(Complaint::MissingValue, argument);
      const std::optional<Format> format = formatNamed(value);
      if (!format) return wrong(Complaint::UnknownFormat, value);
      line.format = *format;
    } else if (isValueOption("--tables")) {
      if (!takesValue("--tables")) return wrong(Complaint::MissingValue, argument);
      line.tablesFolder = value;
      tables = true;
    } else if (isValueOption("--fail-on")) {
      if (!takesValue("--fail-on")) return wrong(Complaint::MissingValue, argument);
      line.policy.failOn = failOnNamed(value);
      if (!line.policy.failOn) return wrong(Complaint::UnknownFailOn, value);
    } else if (isValueOption("--select") || isValueOption("--ignore")) {
      const bool select = isValueOption("--select");
      if (!takesValue(select ? "--select" : "--ignore"))
        return wrong(Complaint::MissingValue, argument);
      std::string unknown;
      auto codes = codesNamed(value, unknown);
      if (!codes) return wrong(Complaint::UnknownCode, unknown);
      auto& set = select ? line.policy.select : line.policy.ignore;
      set = set ? (*set | *codes) : *codes;  // given twice: both lists
    } else {
      return wrong(Complaint::UnknownOption, argument);
    }
  }
  // Checked after the loop so that the order of the options does not matter.
  if (fix && diff) return wrong(Complaint::FixAndDiff, "--fix");
  if (tables && !textconv) return wrong(Complaint::TextconvFile, "--tables");
  if (textconv) {
    if (paths.size() != 1 || fix || diff) return wrong(Complaint::TextconvFile, "--textconv");
    line.action = CommandLine::Action::Textconv;
    line.textconvFile = paths.front();
    return line;
  }
  if (fix) line.action = CommandLine::Action::Fix;
  if (diff) line.action = CommandLine::Action::Diff;
  for (const std::string& path : paths) {
    // Has to come before dataFolderOf, which would accept a mistyped path as a folder.
    if (!leadsSomewhere(path)) return wrong(Complaint::NoSuchPath, path);
    std::optional<DataFolder> folder = dataFolderOf(path);
    if (!folder) return wrong(Complaint::NotDataPath, path);
    const std::filesystem::path identity = identityOf(folder->folder);
    bool already = false;
    // Compares resolved folders, but the entry kept has the spelling and prefix of the first path
    // that named it.
    for (const std::filesystem::path& s : seen) already = already || s == identity;
    if (already) continue;
    seen.push_back(identity);
    line.folders.push_back(std::move(*folder));
  }
  if (line.folders.empty()) line.folders.push_back(DataFolder{});
  return line;
}

}  // namespace check
