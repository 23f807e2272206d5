// The real pre-commit with the hook as the guide gives it: from a repository that
// carries .pre-commit-hooks.yaml, pinned to a commit, and as a repo: local hook
// that runs the installed checker; a clean, a warning-only and a broken folder
// committed through each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using ProgramRun = checkfixture::Run;
using checkfixture::runProgram;

// The YAML blocks of the English guide that configure the hook.
std::vector<std::string> guideHookConfigs() {
  std::ifstream in(fs::path(SKILLDB_SOURCE_DIR) / "README.md");
  std::vector<std::string> blocks;
  std::string block;
  bool inYaml = false;
  for (std::string line; std::getline(in, line);) {
    if (!inYaml && line == "```yaml") {
      inYaml = true;
      block.clear();
    } else if (inYaml && line == "```") {
      inYaml = false;
      if (block.find("repos:") != std::string::npos &&
          block.find("id: skill-npc-check") != std::string::npos)
        blocks.push_back(block);
    } else if (inYaml) {
      block += line + "\n";
    }
  }
  return blocks;
}

class PreCommit : public testing::Test {
 protected:
  void SetUp() override {
    if (runProgram("pre-commit", {"--version"}, dir_.path()).exitStatus != 0)
      GTEST_SKIP() << "pre-commit is not installed (scripts/install-deps installs it)";
    env_ = {{"GIT_CONFIG_GLOBAL", "/dev/null"},
            {"GIT_CONFIG_NOSYSTEM", "1"},
            {"GIT_AUTHOR_NAME", "Tester"},
            {"GIT_AUTHOR_EMAIL", "tester@example.invalid"},
            {"GIT_COMMITTER_NAME", "Tester"},
            {"GIT_COMMITTER_EMAIL", "tester@example.invalid"},
            {"PRE_COMMIT_HOME", (dir_ / "pre-commit-home").string()},
            {"PRE_COMMIT_COLOR", "never"},
            {"PATH", checkfixture::checkerFolder().string() + ":" +
                         std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")}};
  }

  ProgramRun git(const fs::path& where, const std::vector<std::string>& arguments) {
    return runProgram("git", arguments, where, env_);
  }

  // A repository that holds this project's hook file, committed; its commit.
  std::string makeHookRepository(const fs::path& where) {
    fs::create_directories(where);
    fs::copy_file(fs::path(SKILLDB_SOURCE_DIR) / ".pre-commit-hooks.yaml",
                  where / ".pre-commit-hooks.yaml");
    EXPECT_EQ(git(where, {"init", "-q"}).exitStatus, 0);
    EXPECT_EQ(git(where, {"add", "."}).exitStatus, 0);
    EXPECT_EQ(git(where, {"commit", "-q", "-m", "hook"}).exitStatus, 0);
    std::string commit = git(where, {"rev-parse", "HEAD"}).out;
    return commit.substr(0, commit.find('\n'));
  }

  testsupport::TempDir dir_;
  std::map<std::string, std::string> env_;
};

std::vector<std::string> linesOf(const fs::path& file) {
  const std::string bytes = testsupport::readBytes(file);
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  testsupport::writeBytes(file, bytes);
}

// Puts VALUE after the first KEY of CONFIG, in place of what stood there up to the next
// blank or line end. (std::regex is avoided: GCC 12 warns inside it under the sanitizers.)
void replaceSetting(std::string& config, const std::string& key, const std::string& value) {
  const std::size_t start = config.find(key);
  ASSERT_NE(start, std::string::npos) << "no " << key << "in the guide's hook";
  const std::size_t from = start + key.size();
  const std::size_t end = config.find_first_of(" \n", from);
  config.replace(from, (end == std::string::npos ? config.size() : end) - from, value);
}

void copyExamples(const fs::path& to) {
  fs::create_directories(to);
  for (const char* name : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
    fs::copy_file(fs::path(SKILLDB_EXAMPLES_DIR) / name, to / name);
}

TEST_F(PreCommit, TheGuidesHooksCommitCleanAndWarningDataAndStopBrokenData) {
  const std::vector<std::string> configs = guideHookConfigs();
  ASSERT_EQ(configs.size(), 2u) << "the guide gives a pinned hook and a local one";
  const std::string commit = makeHookRepository(dir_ / "hooks");
  for (std::string config : configs) {
    const bool local = config.find("repo: local") != std::string::npos;
    SCOPED_TRACE(local ? "repo: local" : "pinned to a commit");
    if (!local) {
      // The guide's address and commit stand for this project's; here the copy made above.
      replaceSetting(config, "repo: ", (dir_ / "hooks").string());
      replaceSetting(config, "rev: ", commit);
    }
    const fs::path repository = dir_ / (local ? "data-local" : "data-pinned");
    fs::create_directories(repository);
    ASSERT_EQ(git(repository, {"init", "-q"}).exitStatus, 0);
    testsupport::writeBytes(repository / ".pre-commit-config.yaml", config);
    ASSERT_EQ(git(repository, {"add", "."}).exitStatus, 0);
    ASSERT_EQ(git(repository, {"commit", "-q", "-m", "hook configuration"}).exitStatus, 0);
    const ProgramRun install = runProgram("pre-commit", {"install"}, repository, env_);
    ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;

    struct Case {
      const char* folder;
      std::function<void(const fs::path&)> make;
      bool commits;
      const char* finding;  // a code the output holds, once
    };
    const std::vector<Case> cases = {
        {"clean",
         [](const fs::path& d) {
           copyExamples(d);
           // The examples' findings are all on lines 2 to 6: the header and the rest.
           std::vector<std::string> lines = linesOf(d / "skill_npc_db.txt");
           lines.erase(lines.begin() + 1, lines.begin() + 6);
           writeLines(d / "skill_npc_db.txt", lines);
         },
         true, nullptr},
        {"sample", copyExamples, true, "case-only-match"},
        {"broken",
         [](const fs::path& d) {
           copyExamples(d);
           std::vector<std::string> lines = linesOf(d / "skill_npc_db.txt");
           lines.insert(lines.begin() + 1, "// notes");
           writeLines(d / "skill_npc_db.txt", lines);
         },
         false, "comment-line"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.folder);
      c.make(repository / c.folder);
      ASSERT_EQ(git(repository, {"add", c.folder}).exitStatus, 0);
      const ProgramRun commit = git(repository, {"commit", "-m", std::string("data ") + c.folder});
      const std::string output = commit.out + commit.err;
      EXPECT_EQ(commit.exitStatus == 0, c.commits) << output;
      if (c.finding) {
        // Every finding once, and one summary: one run saw all three files.
        EXPECT_NE(output.find(std::string("[") + c.finding + "]"), std::string::npos) << output;
        std::istringstream lines(output);
        std::map<std::string, int> seen;
        int summaries = 0;
        for (std::string line; std::getline(lines, line);) {
          if (line.find(": warning: ") != std::string::npos ||
              line.find(": error: ") != std::string::npos)
            ++seen[line];
          summaries += line.rfind("skill-npc-check: ", 0) == 0;
        }
        EXPECT_EQ(summaries, 1) << output;
        for (const auto& [line, times] : seen) EXPECT_EQ(times, 1) << line;
      }
      if (!c.commits) {
        EXPECT_EQ(git(repository, {"reset", "-q"}).exitStatus, 0);
      }
    }
    // A team that fails on warnings says so beside its data; the sample data then stops.
    testsupport::writeBytes(repository / "sample/.skill-npc-check.ini",
                            "[check]\nfail-on = warning\n");
    std::vector<std::string> monsters = linesOf(repository / "sample/mob_stat_db.txt");
    monsters.push_back(monsters[1]);  // a link key again: a warning
    writeLines(repository / "sample/mob_stat_db.txt", monsters);
    ASSERT_EQ(git(repository, {"add", "sample"}).exitStatus, 0);
    const ProgramRun strict = git(repository, {"commit", "-m", "strict"});
    EXPECT_NE(strict.exitStatus, 0) << strict.out << strict.err;
    EXPECT_NE((strict.out + strict.err).find("[duplicate-monster-link]"), std::string::npos)
        << strict.out << strict.err;
  }
}

}  // namespace
