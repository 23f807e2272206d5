#pragma once
// The command line of skill-npc-check, as linters take theirs:
//
//   skill-npc-check [--format=text|json|github] [--json] [PATH...]
//
// A PATH is a data folder or any of its three files (what pre-commit passes); each
// folder is checked once, however many of its files are named, in the order first
// named; no PATH is the current folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/report.h"

namespace check {

struct DataFolder {
  std::filesystem::path folder;  // "" for the current folder
  std::string prefix;            // before each file name in the report: "" or "data/"
};

struct CommandLine {
  enum class Action { Check, Help, Version, Wrong };
  enum class Complaint { None, UnknownOption, UnknownFormat, MissingFormat, NotDataPath };
  Action action = Action::Check;
  Format format = Format::Text;
  std::vector<DataFolder> folders;
  Complaint complaint = Complaint::None;
  std::string argument;  // the one complained about
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The data folder a PATH names, or nothing when it is a file other than the three.
std::optional<DataFolder> dataFolderOf(const std::string& path);

// The exit status of a wrong command line (EX_USAGE of sysexits.h).
inline constexpr int kCommandLineStatus = 64;

}  // namespace check
