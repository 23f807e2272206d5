/*
 * Decides which kinds of findings are reported and from which severity the check fails.
 * configFileFor looks for a configuration file, readConfigFile turns its lines into a Policy by
 * way of failOnNamed and codesNamed, and overriddenBy lays a second Policy over the first. A
 * setting that was not given stays an empty optional throughout, which is what lets the layers be
 * told apart.
 */
#include "check/policy.h"

#include <fstream>
#include <system_error>

namespace check {
namespace {

// The carriage return is cut as well, since the file is read in binary and getline leaves it on CR
// LF lines. The result points into the caller's text.
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool Policy::reports(Kind kind) const {
  const auto k = static_cast<size_t>(kind);
  // An unset select lets every kind through, a set but empty one none. ignore has the last word
  // over a kind named in both.
  if (select && !select->test(k)) return false;
  return !(ignore && ignore->test(k));
}

Policy Policy::overriddenBy(const Policy& over) const {
  Policy result = *this;
  if (over.failOn) result.failOn = over.failOn;
  // Sets are replaced, not merged: ignoring b over a policy that ignores a leaves only b ignored.
  if (over.select) result.select = over.select;
  if (over.ignore) result.ignore = over.ignore;
  return result;
}

std::optional<FailOn> failOnNamed(std::string_view name) {
  if (name == "error") return FailOn::Error;
  if (name == "warning") return FailOn::Warning;
  return std::nullopt;
}

std::optional<std::bitset<kKindCount>> codesNamed(std::string_view list, std::string& unknown) {
  std::bitset<kKindCount> codes;
  size_t at = 0;
  while (at < list.size()) {
    const size_t end = list.find_first_of(", \t", at);
    const std::string_view word = list.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? list.size() : end + 1;
    // Separators in a row give empty words: "a, b" yields "a", "" and "b".
    if (word.empty()) continue;
    const std::optional<Kind> kind = kindOfCode(word);
    if (!kind) {
      unknown = word;
      return std::nullopt;
    }
    codes.set(static_cast<size_t>(*kind));
  }
  return codes;
}

std::optional<std::filesystem::path> configFileFor(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path start = folder.empty() ? std::filesystem::path(".") : folder;
  if (isFile(start / kConfigFileName)) return start / kConfigFileName;
  // The walk upwards needs an absolute path; a relative one would run out of parents too early.
  std::filesystem::path above = std::filesystem::absolute(start, error).lexically_normal();
  if (error) return std::nullopt;
  for (;;) {
    // .git may be a folder or a file. The nearest one ends the search, even without a
    // configuration beside it.
    if (std::filesystem::exists(above / ".git", error)) {
      if (isFile(above / kConfigFileName)) return above / kConfigFileName;
      return std::nullopt;
    }
    if (!above.has_relative_path()) return std::nullopt;
    above = above.parent_path();
  }
}

ConfigRead readConfigFile(const std::filesystem::path& file) {
  ConfigRead read;
  auto problem = [&](int line, ConfigProblem::Why why, std::string_view argument) {
    // Settings read before the faulty line stay in the result, so problem has to be looked at
    // first.
    read.problem = ConfigProblem{file, line, why, std::string(argument)};
    return read;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return problem(0, ConfigProblem::Why::Unreadable, {});
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    const std::string_view line = trimmed(text);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      // A lone "[" ends here too, so the size minus 2 below cannot wrap around.
      if (line.back() != ']') return problem(number, ConfigProblem::Why::NotKeyValue, line);
      const std::string_view section = trimmed(line.substr(1, line.size() - 2));
      if (section != "check") return problem(number, ConfigProblem::Why::UnknownSection, section);
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      return problem(number, ConfigProblem::Why::NotKeyValue, line);
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (key == "fail-on") {
      read.policy.failOn = failOnNamed(value);
      if (!read.policy.failOn) return problem(number, ConfigProblem::Why::UnknownFailOn, value);
    } else if (key == "select" || key == "ignore") {
      std::string unknown;
      auto codes = codesNamed(value, unknown);
      if (!codes) return problem(number, ConfigProblem::Why::UnknownCode, unknown);
      (key == "select" ? read.policy.select : read.policy.ignore) = *codes;
    } else {
      return problem(number, ConfigProblem::Why::UnknownKey, key);
    }
  }
  return read;
}

}  // namespace check
