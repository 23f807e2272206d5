#pragma once
// Which findings a team wants reported and which of them fail the check:
//
//   --fail-on=error|warning   the severity from which the exit status is not 0
//   --select=CODE,...         only these codes are reported (all when none is given)
//   --ignore=CODE,...         these codes are not reported
//
// and the same in a configuration file, .skill-npc-check.ini, looked for in the
// data folder and then in the root of the repository that holds it:
//
//   [check]
//   fail-on = warning
//   ignore = case-only-match, level-above-maximum
//
// What the command line sets replaces what the file sets, key by key.
#include <bitset>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "check/finding.h"

namespace check {

enum class FailOn { Error, Warning };

// The default: the editor starts on data with warnings and shows every record, so
// warnings are told but let through; errors keep the editor from reading the data.
inline constexpr FailOn kDefaultFailOn = FailOn::Error;

inline constexpr std::string_view kConfigFileName = ".skill-npc-check.ini";

struct Policy {
  std::optional<FailOn> failOn;
  std::optional<std::bitset<kKindCount>> select;
  std::optional<std::bitset<kKindCount>> ignore;

  bool reports(Kind kind) const;
  FailOn failsOn() const { return failOn.value_or(kDefaultFailOn); }
  // This policy with the keys of over replacing its own.
  Policy overriddenBy(const Policy& over) const;
};

// A value of --fail-on or fail-on.
std::optional<FailOn> failOnNamed(std::string_view name);

// The codes of a --select or --ignore value ("a,b c"); the first word that is no
// code in unknown when there is one.
std::optional<std::bitset<kKindCount>> codesNamed(std::string_view list, std::string& unknown);

// A configuration file that cannot be used: where and why (messages.h words it).
struct ConfigProblem {
  enum class Why {
    Unreadable,
    NotKeyValue,
    UnknownSection,
    UnknownKey,
    UnknownFailOn,
    UnknownCode
  };
  std::filesystem::path file;
  int line = 0;  // 0 for the whole file
  Why why = Why::Unreadable;
  std::string argument;  // the word complained about
};

// The configuration file for a data folder: in the folder itself, else in the root
// of the repository around it (the nearest folder above that holds .git); nothing
// when there is none.
std::optional<std::filesystem::path> configFileFor(const std::filesystem::path& folder);

// Reads a configuration file; a problem instead when a line cannot be used.
struct ConfigRead {
  Policy policy;
  std::optional<ConfigProblem> problem;
};
ConfigRead readConfigFile(const std::filesystem::path& file);

}  // namespace check
