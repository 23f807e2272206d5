#pragma once
// The command line of skill-npc-check, as linters take theirs:
//
//   skill-npc-check [--format=text|json|github] [--json] [--fail-on=error|warning]
//                   [--select=CODE,...] [--ignore=CODE,...] [--fix | --diff] [PATH...]
//   skill-npc-check --textconv [--tables=FOLDER] FILE
//
// A PATH is a data folder or any of its three files (what pre-commit passes); each
// folder is checked once, however many of its files are named, in the order first
// named; no PATH is the current folder. A PATH that leads nowhere is a wrong
// command line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/output_format.h"
#include "check/policy.h"

namespace check {

struct DataFolder {
  std::filesystem::path folder;  // "" for the current folder
  std::string prefix;            // before each file name in the report: "" or "data/"
};

struct CommandLine {
  enum class Action { Check, Fix, Diff, Textconv, Help, Version, Wrong };
  enum class Complaint {
    None,
    UnknownOption,
    UnknownFormat,
    MissingValue,
    NotDataPath,
    NoSuchPath,
    UnknownFailOn,
    UnknownCode,
    FixAndDiff,
    TextconvFile,
  };
  Action action = Action::Check;
  Format format = Format::Text;
  Policy policy;  // what the options set; the configuration file fills the rest
  std::vector<DataFolder> folders;
  std::filesystem::path textconvFile;
  std::filesystem::path tablesFolder;  // --tables: where --textconv finds the names
  Complaint complaint = Complaint::None;
  std::string argument;  // the one complained about
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The data folder a PATH names, or nothing when it is a file other than the three.
std::optional<DataFolder> dataFolderOf(const std::string& path);

// The exit status of a wrong command line (EX_USAGE of sysexits.h).
inline constexpr int kCommandLineStatus = 64;

}  // namespace check
