// The generator's edge cases are exactly what the check finds in a generated set:
// records 2 to 6 (codes in small letters, a level above its skill's maximum, a link
// of no monster, a state of no choice, the monster table's header link), nothing else.
#include <gtest/gtest.h>

#include <set>

#include "check_fixture.h"
#include "sample_data.h"
#include "test_files.h"

namespace {

using check::Kind;

// What each edge record gives, by line.
const std::vector<std::pair<int64_t, std::vector<Kind>>> kEdgeFindings = {
    {2, {Kind::CaseOnlyMatch, Kind::CaseOnlyMatch, Kind::CaseOnlyMatch}},
    {3, {Kind::LevelAboveMaximum}},
    {4, {Kind::MonsterNoMatch}},
    {5, {Kind::CodeNoMatch}},
    {6, {Kind::MonsterHeaderKey}},
};

std::vector<std::pair<int64_t, std::vector<Kind>>> byLine(
    const std::vector<check::Finding>& findings) {
  std::vector<std::pair<int64_t, std::vector<Kind>>> lines;
  for (const check::Finding& f : findings) {
    EXPECT_EQ(f.file, "skill_npc_db.txt");
    if (lines.empty() || lines.back().first != f.line) lines.push_back({f.line, {}});
    lines.back().second.push_back(f.kind);
  }
  return lines;
}

TEST(SampleData, GeneratedEdgeCasesAreFoundAndNothingElse) {
  const std::vector<sample::Options> sets = {
      {300, 120, 80, 1}, {3000, 700, 300, 11}, {40, 3, 2, 5}, {3, 2, 1, 4}};
  for (const sample::Options& options : sets) {
    SCOPED_TRACE("records " + std::to_string(options.records) + ", seed " +
                 std::to_string(options.seed));
    testsupport::TempDir dir;
    sample::writeSampleData(dir.path(), options);
    const checkfixture::Checked checked = checkfixture::checkFolder(dir.path());
    auto expected = kEdgeFindings;
    expected.resize(std::min<size_t>(expected.size(), static_cast<size_t>(options.records)));
    EXPECT_EQ(byLine(checked.findings), expected);
    EXPECT_EQ(checked.summary.records, options.records);
  }
}

// The committed examples, through the program in both languages.
TEST(SampleData, ExamplesListExactlyTheirEdgeRecords) {
  const std::filesystem::path examples = SKILLDB_EXAMPLES_DIR;
  for (const char* language : {"C", "ja_JP.UTF-8"}) {
    SCOPED_TRACE(language);
    const auto run = checkfixture::runCheck({}, examples, {{"LANG", language}});
    EXPECT_EQ(run.exitStatus, 0) << run.err;  // warnings only
    EXPECT_EQ(checkfixture::runCheck({"--fail-on=warning"}, examples).exitStatus, 1);
    std::vector<std::string> lines = run.lines();
    ASSERT_EQ(lines.size(), 8u) << run.out;
    std::vector<std::string> places;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      places.push_back(lines[i].substr(0, lines[i].find(": ")));
    // The line and the column of the field: after "OLD_STUMP,", at the level, ...
    EXPECT_EQ(places, (std::vector<std::string>{"skill_npc_db.txt:2:11", "skill_npc_db.txt:2:36",
                                                "skill_npc_db.txt:2:46", "skill_npc_db.txt:3:28",
                                                "skill_npc_db.txt:4:1", "skill_npc_db.txt:5:15",
                                                "skill_npc_db.txt:6:1"}));
  }
  EXPECT_EQ(byLine(checkfixture::checkFolder(examples).findings), kEdgeFindings);
}

}  // namespace
