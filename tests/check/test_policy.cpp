// A team's warning policy: --fail-on, --select and --ignore, and the same in
// .skill-npc-check.ini found in the data folder or the root of its repository;
// the summary's counts and the texts of wrong command lines and files.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "check/database_check.h"
#include "check/finding.h"
#include "check/messages.h"
#include "check/policy.h"
#include "check_fixture.h"
#include "editor_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using checkfixture::runCheck;

// The codes of the finding lines of a run.
std::multiset<std::string> codesOf(const checkfixture::Run& run) {
  // The anchor at the line end takes the code from the last brackets, so brackets inside a message
  // don't count. Lines without such an ending, like the summary, add nothing.
  static const QRegularExpression code(R"( \[([a-z0-9-]+)\]$)");
  // A multiset keeps repeats: two findings of one code must be matched by two in the expectation,
  // which a set would let slip.
  std::multiset<std::string> codes;
  for (const std::string& line : run.lines()) {
    const QRegularExpressionMatch m = code.match(QString::fromStdString(line));
    if (m.hasMatch()) codes.insert(m.captured(1).toStdString());
  }
  return codes;
}

// The standard data set: warnings of several codes, no error.
void writeWarningFolder(const fs::path& dir) {
  checkfixture::writeStandardFolder(dir, fixture::standardSkillDatabase());
}

// The expected codes come from checking the same standard data directly, and each case filters
// them as its policy should. The table therefore holds no counts of its own and follows the
// fixture when its findings change.
TEST(Policy, FailOnSelectIgnoreAndTheConfigurationFile) {
  testsupport::TempDir probe;
  writeWarningFolder(probe / "data");
  std::multiset<std::string> all;
  for (const check::Finding& f : checkfixture::checkFolder(probe / "data").findings)
    all.insert(std::string(check::codeOf(f.kind)));
  // With three distinct codes or more, a case that ignores two named codes still has findings left
  // to compare.
  ASSERT_GE(std::set<std::string>(all.begin(), all.end()).size(), 3u);
  // Repeats survive the filter: from {a, a, b}, keeping a gives {a, a}. The lambdas read `all` by
  // reference, so it has to be filled before the table below calls them.
  auto only = [&all](std::set<std::string> kept) {
    std::multiset<std::string> out;
    for (const std::string& c : all)
      if (kept.count(c)) out.insert(c);
    return out;
  };
  auto without = [&all](std::set<std::string> dropped) {
    std::multiset<std::string> out;
    for (const std::string& c : all)
      if (!dropped.count(c)) out.insert(c);
    return out;
  };
  enum class Where { None, DataFolder, RepositoryRoot, AboveTheRepository };
  struct Case {
    const char* name;
    // Where the configuration file is put; with None, `config` is not written at all.
    Where where;
    const char* config;
    std::vector<std::string> arguments;
    // 0 when the policy lets the run through, 1 when warnings fail it. The standard data has no
    // errors, so 2 doesn't occur in this table.
    int status;
    std::multiset<std::string> codes;
  };
  const std::vector<Case> cases = {
      {"the default lets warnings through", Where::None, "", {}, 0, all},
      {"failing on warnings", Where::None, "", {"--fail-on=warning"}, 1, all},
      {"failing on errors only, spelt apart", Where::None, "", {"--fail-on", "error"}, 0, all},
      {"one code selected",
       Where::None,
       "",
       {"--select=case-only-match"},
       0,
       only({"case-only-match"})},
      {"two codes selected in two options",
       Where::None,
       "",
       {"--select=case-only-match", "--select", "code-no-match", "--fail-on=warning"},
       1,
       only({"case-only-match", "code-no-match"})},
      {"codes ignored, with blanks and commas",
       Where::None,
       "",
       {"--ignore=case-only-match, code-no-match"},
       0,
       without({"case-only-match", "code-no-match"})},
      {"everything ignored: nothing fails on warnings",
       Where::None,
       "",
       {"--fail-on=warning", "--select=file-missing"},
       0,
       {}},
      {"the data folder's file",
       Where::DataFolder,
       "# the team's policy\n[check]\nfail-on = warning\nignore = case-only-match\n",
       {},
       1,
       without({"case-only-match"})},
      {"the repository root's file",
       Where::RepositoryRoot,
       "; keys before a section are the check's\nfail-on=warning\nselect=code-no-match\n",
       {},
       1,
       only({"code-no-match"})},
      {"the command line over the file, key by key",
       Where::DataFolder,
       "[check]\nfail-on = warning\nignore = case-only-match\n",
       {"--fail-on=error"},
       0,
       without({"case-only-match"})},
      {"a file above the repository is not read",
       Where::AboveTheRepository,
       "[check]\nfail-on = warning\n",
       {},
       0,
       all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so that no configuration file is left over for the next one.
    testsupport::TempDir dir;
    const fs::path repository = dir / "team";
    // The data lies two levels below the repository, which makes the data folder, the repository
    // root and the folder above it three different places for a configuration file.
    writeWarningFolder(repository / "east/data");
    // An empty .git folder is enough to mark the root here; no git command runs. The last case
    // relies on it to end the search before the file in the parent folder.
    fs::create_directories(repository / ".git");
    // None falls through to the parent folder too, which does no harm because nothing is written
    // for it.
    const fs::path config = c.where == Where::DataFolder       ? repository / "east/data"
                            : c.where == Where::RepositoryRoot ? repository
                                                               : dir.path();
    if (c.where != Where::None) testsupport::writeBytes(config / ".skill-npc-check.ini", c.config);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("east/data");
    const auto run = runCheck(arguments, repository);
    EXPECT_EQ(run.exitStatus, c.status) << run.out << run.err;
    EXPECT_EQ(codesOf(run), c.codes);
    // The summary counts what is reported.
    ASSERT_FALSE(run.lines().empty());
    // The number is that of the codes left after filtering, with the singular for one: 1 gives "1
    // warning,", 3 gives "3 warnings,". The comma belongs to the searched text because the record
    // counts follow it.
    const std::string expected =
        c.codes.empty()
            ? "no findings in"
            : std::to_string(c.codes.size()) + (c.codes.size() == 1 ? " warning," : " warnings,");
    EXPECT_NE(run.lines().back().find(expected), std::string::npos) << run.lines().back();
  }
}

TEST(Policy, ErrorsFailWhateverTheWarningsDo) {
  testsupport::TempDir dir;
  writeWarningFolder(dir / "data");
  // One more line break at the end of the name table leaves an empty line there, an error that
  // keeps the editor from starting.
  testsupport::writeBytes(dir / "data/skillnametable.dat",
                          testsupport::readBytes(dir / "data/skillnametable.dat") + "\r\n");
  for (const char* failOn : {"--fail-on=error", "--fail-on=warning"}) {
    SCOPED_TRACE(failOn);
    const auto run = runCheck({failOn, "data"}, dir.path());
    EXPECT_EQ(run.exitStatus, 2);
    // The comparison is exact: the warnings this folder otherwise gives are absent, since no
    // record is checked once the editor would not start.
    EXPECT_EQ(codesOf(run), (std::multiset<std::string>{"blank-line"}));
  }
  // The errors that keep the editor from starting are told whatever is ignored: a
  // check that fails says why.
  const auto ignored = runCheck({"--ignore=blank-line", "data"}, dir.path());
  EXPECT_EQ(ignored.exitStatus, 2) << ignored.out;
  EXPECT_EQ(codesOf(ignored), (std::multiset<std::string>{"blank-line"}));
}

TEST(Policy, WrongSettingsAreUsageErrors) {
  struct Case {
    const char* name;
    const char* config;  // nullptr: none
    std::vector<std::string> arguments;
    // A part of the error output, not the whole of it. For a configuration file it includes the
    // line, counted from 1: in the unknown key case `fail_on` stands third, hence ":3:".
    const char* complaint;
  };
  const std::vector<Case> cases = {
      {"an unknown severity",
       nullptr,
       {"--fail-on=info"},
       "--fail-on takes error or warning, not \"info\""},
      {"a severity missing", nullptr, {"--fail-on"}, "--fail-on needs a value"},
      {"an unknown code",
       nullptr,
       {"--ignore=case-only-match,no-such-code"},
       "\"no-such-code\" is not a finding code"},
      {"--fix with --diff", nullptr, {"--fix", "--diff"}, "--fix and --diff do not go together"},
      {"a path that leads nowhere", nullptr, {"nosuch"}, "\"nosuch\": no such file or folder"},
      {"an unknown key",
       "[check]\nfail-on = error\nfail_on = warning\n",
       {},
       ".skill-npc-check.ini:3: unknown key \"fail_on\"; the keys are fail-on, select and ignore"},
      {"an unknown section", "[lint]\n", {}, ".skill-npc-check.ini:1: unknown section [lint]"},
      {"an unknown code in the file",
       "ignore = case-only-match misspelt\n",
       {},
       ".skill-npc-check.ini:1: \"misspelt\" is not a finding code"},
      {"a line without =",
       "[check]\nwarning\n",
       {},
       ".skill-npc-check.ini:2: \"warning\" is neither a [check] section nor a key = value line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    // The data goes straight into the working folder, so the cases without arguments check that
    // folder and find the configuration file beside the data.
    writeWarningFolder(dir.path());
    if (c.config) testsupport::writeBytes(dir / ".skill-npc-check.ini", c.config);
    const auto run = runCheck(c.arguments, dir.path());
    // A status of its own keeps a refused setting apart from the 0, 1 and 2 of a finished check;
    // the empty standard output below means no partial report either.
    EXPECT_EQ(run.exitStatus, 64);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(c.complaint), std::string::npos) << run.err;
  }
}

// Counts as a person writes them: one error, two warnings, one record.
TEST(Policy, SummaryCountsErrorsAndWarningsApart) {
  struct Case {
    int32_t records;
    int64_t errors, warnings, recordsWithFindings;
    bool checked;
    const char* text;
  };
  const std::vector<Case> cases = {
      {300, 0, 0, 0, true, "no findings in 300 records"},
      {1, 0, 0, 0, true, "no findings in 1 record"},
      {300, 0, 1, 1, true, "1 warning, in 1 of 300 records"},
      {300, 0, 7, 5, true, "7 warnings, in 5 of 300 records"},
      {300, 1, 0, 0, true, "1 error, in 0 of 300 records"},
      {300, 2, 1, 1, true, "2 errors and 1 warning, in 1 of 300 records"},
      {0, 1, 0, 0, false, "1 error; the editor would not start, so no record was checked"},
      {0, 3, 0, 0, false, "3 errors; the editor would not start, so no record was checked"},
  };
  for (const Case& c : cases) {
    check::Summary s;
    s.records = c.records;
    // The total holds both kinds, and no field set here gives the warnings alone. With 2 errors
    // and 1 warning it is 3, and the text has to arrive at 1 warning from 3 less 2.
    s.findings = c.errors + c.warnings;
    s.fileErrors = static_cast<int32_t>(c.errors);
    s.recordsWithFindings = c.recordsWithFindings;
    // When false, the record counts give way to the clause saying that the editor would not start.
    s.recordsChecked = c.checked;
    EXPECT_EQ(check::summaryOf(s), std::string("skill-npc-check: ") + c.text);
  }
}

// In Japanese, clauses end with Japanese punctuation: no ASCII semicolon is left
// in what the user reads.
TEST(Policy, JapaneseTextsUseJapanesePunctuation) {
  testsupport::TempDir dir;
  writeWarningFolder(dir / "data");
  const std::map<std::string, std::string> japanese = {{"LANG", "ja_JP.UTF-8"}};
  // Three command lines that are wrong in different ways and one ordinary check, so both
  // complaints and findings are covered.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--jsn"}, {"nosuch"}, {"--fail-on=x"}, {"data"}}) {
    const auto run = runCheck(arguments, dir.path(), japanese);
    const std::string text = run.out + run.err;
    // Without this, a run that printed nothing would pass the search for semicolons.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find(';'), std::string::npos) << text;
  }
  // The loop would also accept English text that happens to have no semicolon; this full sentence
  // shows that the language setting took effect.
  const auto nosuch = runCheck({"nosuch"}, dir.path(), japanese);
  EXPECT_NE(nosuch.err.find("「nosuch」というファイルやフォルダはありません。"), std::string::npos)
      << nosuch.err;
}

}  // namespace

namespace {

// Any bytes in a configuration file: a policy or a problem with its line, never a
// failure of the reader.
TEST(PolicyProperties, AnyConfigurationFileIsReadOrRefusedWithItsLine) {
  // Fragments of valid syntax, so that many rounds get past the first character, mixed with a byte
  // that is never valid in UTF-8 and a NUL. The NUL is built by length because the literal "\0"
  // would convert to an empty string.
  const std::vector<std::string> pieces = {
      "[check]",    "[", "]",  "fail-on", "select",  "ignore",
      "=",          " ", "\n", "\r\n",    "warning", "error",
      "blank-line", ",", "#",  ";",       "\xFF",    std::string(1, '\0')};
  testsupport::TempDir dir;
  const fs::path file = dir / ".skill-npc-check.ini";
  // A fixed seed, so that a failing round comes back on the next run.
  std::mt19937 random(20270103);
  for (int round = 0; round < 500; ++round) {
    const std::string bytes = checkfixture::joinedAtRandom(pieces, 15, random);
    // Prints the unprintable bytes as escapes, which keeps the failing input readable.
    SCOPED_TRACE(testing::PrintToString(bytes));
    testsupport::writeBytes(file, bytes);
    const check::ConfigRead read = check::readConfigFile(file);
    if (read.problem) {
      int lines = 1;
      for (const char c : bytes) lines += c == '\n';
      EXPECT_GE(read.problem->line, 1);
      EXPECT_LE(read.problem->line, lines);
      EXPECT_FALSE(check::configProblemText(*read.problem).empty());
    }
  }
}

}  // namespace
