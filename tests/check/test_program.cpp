// skill-npc-check as a user runs it: FILE:LINE:COL: lines sorted by file and line and
// a summary last, the exit statuses, --json read back, the language of the locale.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "editor_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using checkfixture::runCheck;

// A folder with findings in all three files: the editor's standard data set has
// records of every sort and a maximum level that is not a number; a monster is added
// twice.
void writeFindingsFolder(const fs::path& dir) {
  // This writes all three data files, so the changed monster file has to be written after it or it
  // would be overwritten.
  checkfixture::writeStandardFolder(dir, fixture::standardSkillDatabase());
  fixture::Records monsters = fixture::standardMonsters();
  // "stinger" differs from the standard set's STINGER only in letter case, which the matching of
  // links ignores, so this monster is a duplicate and gives mob_stat_db.txt a finding.
  monsters.push_back(fixture::monsterRecord("1099", "stinger", "森のハチ２"));
  fixture::writeItemFile(dir / "mob_stat_db.txt", monsters);
}

// The column is left out of the order, so two findings on one line compare equal and is_sorted
// accepts them either way round.
struct Place {
  std::string file;
  int64_t line;
  bool operator<(const Place& o) const { return std::tie(file, line) < std::tie(o.file, o.line); }
};

// A finding line as editors and problem matchers read it:
// FILE:LINE:COL: error|warning: message [code], LINE and COL where known.
const QRegularExpression kFindingLine(
    R"(^([^:]+)(?::([0-9]+)(?::([0-9]+))?)?: (error|warning): (.+) \[([a-z0-9-]+)\]$)");

// The FILE:LINE place of a finding line with a line, or nothing when the line has
// another form.
std::optional<Place> placeOf(const std::string& line) {
  const QRegularExpressionMatch m = kFindingLine.match(QString::fromStdString(line));
  if (!m.hasMatch() || !m.hasCaptured(2)) return std::nullopt;
  return Place{m.captured(1).toStdString(), m.captured(2).toLongLong()};
}

// The FILE:LINE places of the finding lines; fails on a line of another form.
std::vector<Place> placesOf(const std::vector<std::string>& findingLines) {
  std::vector<Place> places;
  for (const std::string& line : findingLines) {
    const std::optional<Place> place = placeOf(line);
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one. A bad line is reported and skipped, so the result can be shorter than the
    // input.
    EXPECT_TRUE(place.has_value()) << line;
    if (place) places.push_back(*place);
  }
  return places;
}

TEST(Program, FindingLinesSortedByFileAndLineThenTheSummary) {
  testsupport::TempDir dir;
  writeFindingsFolder(dir.path());
  const auto run = runCheck({}, dir.path());
  EXPECT_EQ(run.exitStatus, 0) << run.err;  // warnings only: told, and let through
  const std::vector<std::string> lines = run.lines();
  // Stops the test before lines.end() - 1 and lines.back(), which are undefined on an empty
  // vector.
  ASSERT_GE(lines.size(), 3u);
  const std::vector<Place> places =
      placesOf(std::vector<std::string>(lines.begin(), lines.end() - 1));
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
  std::vector<std::string> files;
  // Adds a name only when it differs from the one before. A file whose findings stood in two
  // separate runs would be listed twice, so the comparison also proves that they stand together.
  // "skill_npc_db.txt" comes before "skillnametable.dat" because '_' sorts before 'n'.
  for (const Place& p : places)
    if (files.empty() || files.back() != p.file) files.push_back(p.file);
  EXPECT_EQ(files, (std::vector<std::string>{"mob_stat_db.txt", "skill_npc_db.txt",
                                             "skillnametable.dat"}));
  // Checks the folder again by a direct call, so the printed lines are held against counts that
  // were not parsed from them.
  const check::Summary summary = checkfixture::checkFolder(dir.path()).summary;
  EXPECT_EQ(summary.findings, static_cast<int64_t>(places.size()));
  EXPECT_EQ(summary.fileErrors, 0);
  EXPECT_EQ(lines.back(), "skill-npc-check: " + std::to_string(places.size()) + " warnings, in " +
                              std::to_string(summary.recordsWithFindings) + " of 11 records");
}

TEST(Program, ExitStatuses) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::vector<std::string> arguments;
    int status;
    const char* lastLine;  // of the output; nullptr: no output
  };
  // Level 5 is within the WP_STRIKE maximum of 10, and the rate, cast time and delay are within
  // their limits, so this record gives no finding.
  const fixture::Items clean = {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", "1000",
                                "0",          "5000",    "0",         "0", "0"};
  // Some lambdas capture clean by reference, which holds because they run further down in this
  // same function.
  const std::vector<Case> cases = {
      {"nothing found",
       [&](const fs::path& d) {
         checkfixture::writeStandardFolder(d / "data", {fixture::standardHeader(), clean});
         // Replaces the standard skill names, whose maximum that is not a number would give a
         // warning of its own.
         fixture::writeItemFile(d / "data" / "skillnametable.dat", {{"WP_STRIKE", "強打", "10"}});
       },
       {"data"},
       0,
       "skill-npc-check: no findings in 1 record"},
      {"warnings only: let through",
       [](const fs::path& d) { writeFindingsFolder(d / "data"); },
       {"data/"},
       0,
       nullptr},
      {"warnings only, failing on warnings",
       [](const fs::path& d) { writeFindingsFolder(d / "data"); },
       {"--fail-on=warning", "data/"},
       1,
       nullptr},
      {"a file error",
       [&](const fs::path& d) {
         checkfixture::writeStandardFolder(d / "data", {fixture::standardHeader(), clean});
         fs::remove(d / "data" / "mob_stat_db.txt");
       },
       {"data"},
       2,
       "skill-npc-check: 1 error; the editor would not start, so no record was checked"},
      {"a folder that does not exist", [](const fs::path&) {}, {"nowhere"}, 64, nullptr},
      {"a data file in a folder that does not exist",
       [](const fs::path&) {},
       {"nowhere/skill_npc_db.txt"},
       64,
       nullptr},
      {"a data file missing from its folder",
       [&](const fs::path& d) {
         checkfixture::writeStandardFolder(d / "data", {fixture::standardHeader(), clean});
         // The folder still exists, so the missing file is an error in the data and gives 2. In
         // the case before, the folder itself is missing and the command line is refused with 64.
         fs::remove(d / "data" / "skill_npc_db.txt");
       },
       {"data/skill_npc_db.txt"},
       2,
       "skill-npc-check: 1 error; the editor would not start, so no record was checked"},
      {"an unknown option",
       [](const fs::path& d) { writeFindingsFolder(d / "data"); },
       {"--jsn", "data"},
       64,
       nullptr},
      {"an unknown format",
       [](const fs::path& d) { writeFindingsFolder(d / "data"); },
       {"--format=xml", "data"},
       64,
       nullptr},
      {"a format missing", [](const fs::path&) {}, {"--format"}, 64, nullptr},
      {"a file that is not one of the three",
       [](const fs::path& d) {
         writeFindingsFolder(d / "data");
         // The file does exist, so it is refused for its name and not for being absent.
         testsupport::writeBytes(d / "data" / "notes.txt", "x");
       },
       {"data/notes.txt"},
       64,
       nullptr},
      {"one folder named twice and by one of its files",
       [](const fs::path& d) { writeFindingsFolder(d / "data"); },
       {"--fail-on", "warning", "data", "./data/", "data/mob_stat_db.txt"},
       1,
       nullptr},
      {"a clean folder and one with a file error: the worse status",
       [&](const fs::path& d) {
         checkfixture::writeStandardFolder(d / "a", {fixture::standardHeader(), clean});
         // Makes folder a clean, so the expected 2 can only come from b. With two folders the last
         // line also says which one it is about, here "b/: ".
         fixture::writeItemFile(d / "a" / "skillnametable.dat", {{"WP_STRIKE", "強打", "10"}});
         checkfixture::writeStandardFolder(d / "b", {fixture::standardHeader(), clean});
         fs::remove(d / "b" / "mob_stat_db.txt");
       },
       {"a/skill_npc_db.txt", "b"},
       2,
       "skill-npc-check: b/: 1 error; the editor would not start, so no record was checked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    c.make(dir.path());
    const auto run = runCheck(c.arguments, dir.path());
    EXPECT_EQ(run.exitStatus, c.status) << run.err;
    // A null lastLine skips this check and leaves the case to its status alone.
    if (c.lastLine) {
      // back() is undefined on empty output. A failure here ends the whole test, not only this
      // case.
      ASSERT_FALSE(run.lines().empty());
      EXPECT_EQ(run.lines().back(), c.lastLine);
    }
  }
  // The files of a named folder are named through it, as the user wrote it.
  testsupport::TempDir dir;
  // A header without records gives a finding on the file as a whole: the start expected below has
  // a blank right after "data/skill_npc_db.txt:" and no line number.
  checkfixture::writeStandardFolder(dir / "data", {fixture::standardHeader()});
  const auto run = runCheck({"data"}, dir.path());
  ASSERT_FALSE(run.lines().empty());
  // rfind from position 0 tries only the start of the string, so a result of 0 means that the
  // output begins with this text.
  EXPECT_EQ(run.lines().front().rfind("data/skill_npc_db.txt: ", 0), 0u) << run.out;
  // A wrong command line says why on the error output and writes nothing else.
  const auto wrong = runCheck({"--jsn"}, dir.path());
  EXPECT_TRUE(wrong.out.empty());
  EXPECT_NE(wrong.err.find("--jsn"), std::string::npos);
  // Each folder once, whichever way it was named, the first spelling kept.
  const auto twice = runCheck({"data/", "data", "data/skillnametable.dat"}, dir.path());
  const auto once = runCheck({"data"}, dir.path());
  EXPECT_EQ(twice.exitStatus, once.exitStatus);
  // Comparing the whole output covers the paths too: "data/" has to print the same names as
  // "data", without a doubled slash.
  EXPECT_EQ(twice.out, once.out);
}

TEST(Program, JsonReadsBackAsTheSameFindings) {
  testsupport::TempDir dir;
  writeFindingsFolder(dir.path());
  // Both runs fail on warnings, so both end with 1, and the exitStatus inside the JSON summary has
  // to be 1 as well.
  const auto text = runCheck({"--fail-on=warning"}, dir.path());
  const auto json = runCheck({"--json", "--fail-on=warning"}, dir.path());
  EXPECT_EQ(json.exitStatus, text.exitStatus);
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
  // After a parse error the document is null and its findings would read as an empty array, so the
  // test stops here with the real reason.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonArray findings = document.object()["findings"].toArray();
  const std::vector<std::string> lines = text.lines();
  // The text has one line more than there are findings, the summary. The sizes must agree before
  // lines[i] is read, since that index is not checked.
  ASSERT_EQ(static_cast<size_t>(findings.size()) + 1, lines.size());
  for (qsizetype i = 0; i < findings.size(); ++i) {
    const QJsonObject f = findings[i].toObject();
    // The text line is rebuilt from the JSON fields and compared by position, so both forms must
    // give the same findings in the same order.
    std::string place =
        f["file"].toString().toStdString() + ":" + std::to_string(f["line"].toInteger());
    // An unknown column is null in the JSON and left out of the text, which then reads "FILE:LINE:
    // ".
    if (!f["column"].isNull()) place += ":" + std::to_string(f["column"].toInteger());
    EXPECT_EQ(lines[static_cast<size_t>(i)], place + ": " + f["severity"].toString().toStdString() +
                                                 ": " + f["message"].toString().toStdString() +
                                                 " [" + f["code"].toString().toStdString() + "]");
    // These have to be strings even when they are empty; isString is false for null and for a
    // missing key.
    for (const char* key : {"code", "severity", "value", "shown", "stored", "detail"})
      EXPECT_TRUE(f[key].isString()) << key;
  }
  // One record finding in full: page 3 of the standard set holds "rmove_st".
  const auto found = std::find_if(findings.begin(), findings.end(), [](const QJsonValue& v) {
    return v.toObject()["value"].toString() == "rmove_st";
  });
  ASSERT_NE(found, findings.end());
  const QJsonObject f = found->toObject();
  EXPECT_EQ(f["file"].toString(), "skill_npc_db.txt");
  EXPECT_EQ(f["line"].toInteger(), 4);
  EXPECT_EQ(f["column"].toInteger(), 11);  // after "BLUE_MOCHI,"
  EXPECT_EQ(f["severity"].toString(), "warning");
  EXPECT_EQ(f["record"].toInteger(), 4);
  EXPECT_EQ(f["page"].toInteger(), 3);
  EXPECT_EQ(f["code"].toString(), "case-only-match");
  EXPECT_EQ(f["field"].toString(), "state");
  EXPECT_EQ(f["caption"].toString(), "状況");
  EXPECT_EQ(f["shown"].toString(), "戦闘終了時");
  EXPECT_EQ(f["stored"].toString(), "RMOVE_ST");
  const QJsonObject summary = document.object()["summary"].toObject();
  EXPECT_EQ(summary["findings"].toInteger(), findings.size());
  EXPECT_EQ(summary["warnings"].toInteger(), findings.size());
  EXPECT_EQ(summary["errors"].toInteger(), 0);
  EXPECT_EQ(summary["exitStatus"].toInteger(), 1);
  EXPECT_EQ(summary["message"].toString().toStdString(), lines.back());
}

TEST(Program, LanguageOfTheLocale) {
  testsupport::TempDir dir;
  writeFindingsFolder(dir.path());
  const auto english = runCheck({}, dir.path());
  struct Case {
    std::map<std::string, std::string> environment;
    bool japanese;
  };
  // LC_ALL overrides LANG, so the third case is English although LANG asks for Japanese.
  // LC_MESSAGES is enough by itself.
  const std::vector<Case> cases = {
      {{{"LANG", "ja_JP.UTF-8"}}, true},
      {{{"LC_MESSAGES", "ja_JP.UTF-8"}}, true},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, false},
      {{{"LANG", "en_US.UTF-8"}}, false},
      {{{"LANG", "C"}}, false},
  };
  for (const Case& c : cases) {
    // Each case has to set at least one variable, since begin() of an empty map must not be read.
    SCOPED_TRACE(c.environment.begin()->first + "=" + c.environment.begin()->second);
    const auto run = runCheck({}, dir.path(), c.environment);
    EXPECT_EQ(run.exitStatus, 0);
    const std::vector<std::string> lines = run.lines();
    // The language must not change the number of lines, and the loop below reads both outputs with
    // one index.
    ASSERT_EQ(lines.size(), english.lines().size());
    if (!c.japanese) {
      EXPECT_EQ(run.out, english.out);
      continue;
    }
    // Every line in Japanese: none of the English sentences is left, places unchanged.
    EXPECT_EQ(placesOf({lines.begin(), lines.end() - 1}).size(), lines.size() - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NE(lines[i], english.lines()[i]);
      // The blanks around the short words keep them from matching letters inside a longer word or
      // a file name.
      for (const char* word : {" the ", " is ", " an update ", "finding"})
        EXPECT_EQ(lines[i].find(word), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines.back().rfind("skill-npc-check: 警告 ", 0), 0u) << lines.back();
  }
}

TEST(Program, HelpAndVersion) {
  testsupport::TempDir dir;
  const auto version = runCheck({"--version"}, dir.path());
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out, std::string("skill-npc-check ") + SKILLDB_VERSION + "\n");
  for (const auto& [language, usage] :
       {std::pair<const char*, const char*>{"C", "Usage: "}, {"ja_JP.UTF-8", "使い方: "}}) {
    const auto help = runCheck({"--help"}, dir.path(), {{"LANG", language}});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.out.rfind(std::string(usage) + "skill-npc-check [", 0), 0u) << help.out;
    // Option names and the settings file name are not translated, so the same list has to be found
    // in both languages.
    for (const char* option : {"--json", "--fail-on=warning", "--select=", "--ignore=", "--fix",
                               "--diff", "--textconv", ".skill-npc-check.ini"})
      EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(runCheck({"-h"}, dir.path(), {{"LANG", language}}).out, help.out);
  }
}

}  // namespace
