#pragma once
// A data folder for the check, its findings in-process, and the program run as a
// user runs it.
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "check/database_check.h"
#include "check/finding.h"
#include "fixture_files.h"

namespace checkfixture {

// Runs the check on folder; the findings in the order they were handed out.
struct Checked {
  std::vector<check::Finding> findings;
  check::Summary summary;
};
Checked checkFolder(const std::filesystem::path& folder);

// The editor's standard data set (tests/editor) with database as its skill database.
void writeStandardFolder(const std::filesystem::path& folder, const fixture::Records& database);

// skill-npc-check with arguments, in workingDirectory, with these environment
// variables set (an empty value removes one). The locale variables are cleared first.
struct Run {
  int exitStatus = -1;
  std::string out, err;
  std::vector<std::string> lines() const;  // of out
};
Run runCheck(const std::vector<std::string>& arguments,
             const std::filesystem::path& workingDirectory,
             const std::map<std::string, std::string>& environment = {});
// Any program the same way (git, pre-commit), found on the PATH; exitStatus -1 when
// it could not be started or did not end. Its standard input is closed.
Run runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingDirectory,
               const std::map<std::string, std::string>& environment = {});

// Up to most pieces, picked at random and joined: inputs for the properties.
std::string joinedAtRandom(const std::vector<std::string>& pieces, int most, std::mt19937& random);

// The folder of the skill-npc-check under test, to put first on a PATH.
std::filesystem::path checkerFolder();

}  // namespace checkfixture
