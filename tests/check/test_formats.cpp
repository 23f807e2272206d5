// The output formats read back as their readers read them (GitHub's workflow
// commands by the pattern GitHub documents), and the checker called as pre-commit
// calls it, by the repository's own .pre-commit-hooks.yaml.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "check/report.h"
#include "check_fixture.h"
#include "editor_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using checkfixture::runCheck;

// A folder whose files hold errors and warnings: a record split over two lines
// (which the editor reads past), a monster added twice, a value with a comma and a
// percent sign in the messages.
void writeMixedFolder(const fs::path& dir) {
  checkfixture::writeStandardFolder(dir, fixture::standardSkillDatabase());
  std::string text = testsupport::readBytes(dir / "skill_npc_db.txt");
  const size_t secondLine = text.find("\r\n") + 2;
  const size_t fourthComma = [&] {
    size_t at = secondLine;
    for (int i = 0; i < 4; ++i) at = text.find(',', at) + 1;
    return at - 1;
  }();
  text.replace(fourthComma, 1, "\r\n");
  testsupport::writeBytes(dir / "skill_npc_db.txt", text);
  fixture::Records monsters = fixture::standardMonsters();
  monsters.push_back(fixture::monsterRecord("1099", "stinger", "森のハチ２"));
  fixture::writeItemFile(dir / "mob_stat_db.txt", monsters);
}

// GitHub's toolkit escapes: %25 %0D %0A in the message, and %3A %2C in properties.
std::string githubUnescape(std::string text) {
  const std::vector<std::pair<std::string, std::string>> escapes = {
      {"%0D", "\r"}, {"%0A", "\n"}, {"%3A", ":"}, {"%2C", ","}, {"%25", "%"}};
  std::string out;
  for (size_t at = 0; at < text.size();) {
    bool replaced = false;
    for (const auto& [escaped, plain] : escapes) {
      if (text.compare(at, escaped.size(), escaped) == 0) {
        out += plain;
        at += escaped.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[at++];
  }
  return out;
}

// ::error file={name},line={line},col={col},title={title}::{message}, as GitHub's
// workflow command documentation writes it.
struct Command {
  std::string command;
  std::map<std::string, std::string> properties;
  std::string message;
};
std::optional<Command> parseCommand(const std::string& line) {
  static const QRegularExpression pattern(R"(^::(error|warning|notice) ([^:]*)::(.*)$)");
  const QRegularExpressionMatch m = pattern.match(QString::fromStdString(line));
  if (!m.hasMatch()) return std::nullopt;
  Command c{m.captured(1).toStdString(), {}, githubUnescape(m.captured(3).toStdString())};
  std::string properties = m.captured(2).toStdString();
  for (size_t start = 0; start <= properties.size();) {
    size_t end = properties.find(',', start);
    if (end == std::string::npos) end = properties.size();
    const std::string property = properties.substr(start, end - start);
    const size_t equals = property.find('=');
    if (equals == std::string::npos) return std::nullopt;
    c.properties[property.substr(0, equals)] = githubUnescape(property.substr(equals + 1));
    start = end + 1;
  }
  return c;
}

TEST(Formats, GithubCommandsCarryWhatJsonCarries) {
  testsupport::TempDir dir;
  writeMixedFolder(dir / "data");
  const auto github = runCheck({"--format=github", "data"}, dir.path());
  const auto json = runCheck({"--format", "json", "data"}, dir.path());
  EXPECT_EQ(github.exitStatus, 2);
  EXPECT_EQ(json.exitStatus, 2);
  const QJsonArray findings =
      QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object()["findings"].toArray();
  const std::vector<std::string> lines = github.lines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(findings.size()) + 1);
  bool sawError = false, sawWarning = false;
  for (qsizetype i = 0; i < findings.size(); ++i) {
    const QJsonObject f = findings[i].toObject();
    std::optional<Command> c = parseCommand(lines[static_cast<size_t>(i)]);
    ASSERT_TRUE(c.has_value()) << lines[static_cast<size_t>(i)];
    EXPECT_EQ(c->command, f["severity"].toString().toStdString());
    EXPECT_EQ(c->properties["file"], f["file"].toString().toStdString());
    EXPECT_EQ(c->properties["line"], std::to_string(f["line"].toInteger()));
    EXPECT_EQ(c->properties["col"], std::to_string(f["column"].toInteger()));
    EXPECT_EQ(c->properties["title"],
              "skill-npc-check [" + f["code"].toString().toStdString() + "]");
    EXPECT_EQ(c->message, f["message"].toString().toStdString());
    sawError = sawError || c->command == "error";
    sawWarning = sawWarning || c->command == "warning";
  }
  EXPECT_TRUE(sawError);
  EXPECT_TRUE(sawWarning);
  // The summary is a plain line of the log, not a command.
  EXPECT_EQ(lines.back().rfind("skill-npc-check: ", 0), 0u);
}

// Several folders in one JSON document: every finding named through its folder,
// a summary for each folder and one for all, with the worse exit status.
TEST(Formats, JsonOfSeveralFolders) {
  testsupport::TempDir dir;
  writeMixedFolder(dir / "east");
  checkfixture::writeStandardFolder(dir / "west", fixture::standardSkillDatabase());
  const auto run = runCheck({"--json", "east", "west/skill_npc_db.txt"}, dir.path());
  EXPECT_EQ(run.exitStatus, 2);
  QJsonParseError error;
  const QJsonObject document =
      QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
  const QJsonArray folders = document["folders"].toArray();
  ASSERT_EQ(folders.size(), 2);
  EXPECT_EQ(folders[0].toObject()["folder"].toString(), "east/");
  EXPECT_EQ(folders[0].toObject()["summary"].toObject()["exitStatus"].toInteger(), 2);
  EXPECT_EQ(folders[1].toObject()["folder"].toString(), "west/");
  EXPECT_EQ(folders[1].toObject()["summary"].toObject()["exitStatus"].toInteger(), 0);
  int64_t east = 0, west = 0;
  for (const QJsonValue& v : document["findings"].toArray()) {
    const QString file = v.toObject()["file"].toString();
    east += file.startsWith("east/");
    west += file.startsWith("west/");
  }
  EXPECT_EQ(east, folders[0].toObject()["summary"].toObject()["findings"].toInteger());
  EXPECT_EQ(west, folders[1].toObject()["summary"].toObject()["findings"].toInteger());
  EXPECT_GT(west, 0);
  const QJsonObject all = document["summary"].toObject();
  EXPECT_EQ(all["findings"].toInteger(), east + west);
  EXPECT_EQ(all["exitStatus"].toInteger(), 2);
}

TEST(Formats, GithubEscapes) {
  EXPECT_EQ(check::githubData("50% a,b:c\r\nd"), "50%25 a,b:c%0D%0Ad");
  EXPECT_EQ(check::githubProperty("data/a,b:c%.txt"), "data/a%2Cb%3Ac%25.txt");
}

// The hook as .pre-commit-hooks.yaml gives it: its entry run in the repository with
// the staged files that match its files pattern, of two data folders at once.
TEST(Formats, AsPreCommitCallsIt) {
  std::ifstream hooks(fs::path(SKILLDB_SOURCE_DIR) / ".pre-commit-hooks.yaml");
  ASSERT_TRUE(hooks.good());
  std::map<std::string, std::string> hook;
  const QRegularExpression property(R"(^[- ] ([a-z_]+): (.*)$)");
  for (std::string line; std::getline(hooks, line);) {
    const QRegularExpressionMatch m = property.match(QString::fromStdString(line));
    if (m.hasMatch()) hook[m.captured(1).toStdString()] = m.captured(2).toStdString();
  }
  EXPECT_EQ(hook["id"], "skill-npc-check");
  EXPECT_EQ(hook["entry"], "skill-npc-check");
  EXPECT_EQ(hook["language"], "system");
  // pre-commit splits many file names over parallel runs; one run sees them all.
  EXPECT_EQ(hook["require_serial"], "true");
  ASSERT_FALSE(hook["files"].empty());
  // pre-commit searches the pattern in each path (Python's re.search).
  const QRegularExpression files(QString::fromStdString(hook["files"]));
  ASSERT_TRUE(files.isValid());

  testsupport::TempDir repository;
  writeMixedFolder(repository / "east");
  checkfixture::writeStandardFolder(
      repository / "west/data",
      {fixture::standardHeader(),
       {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", "1000", "0", "5000", "0", "0", "0"}});
  fixture::writeItemFile(repository / "west/data/skillnametable.dat",
                         {{"WP_STRIKE", "強打", "10"}});
  testsupport::writeBytes(repository / "README.md", "notes\n");
  testsupport::writeBytes(repository / "east/notes.txt", "notes\n");
  const std::vector<std::string> staged = {"README.md",
                                           "east/mob_stat_db.txt",
                                           "east/notes.txt",
                                           "east/skill_npc_db.txt",
                                           "west/data/skillnametable.dat",
                                           "west/data/mob_stat_db.txt"};
  std::vector<std::string> arguments;
  for (const std::string& file : staged)
    if (files.match(QString::fromStdString(file)).hasMatch()) arguments.push_back(file);
  EXPECT_EQ(arguments.size(), 4u);

  const auto run = runCheck(arguments, repository.path());
  EXPECT_EQ(run.exitStatus, 2) << run.err;  // the worse of the two folders
  std::vector<std::string> summaries;
  for (const std::string& line : run.lines()) {
    if (line.rfind("skill-npc-check: ", 0) == 0)
      summaries.push_back(line);
    else
      EXPECT_EQ(line.rfind("east/", 0), 0u) << line;
  }
  ASSERT_EQ(summaries.size(), 2u) << run.out;  // each folder once
  EXPECT_EQ(summaries[0].rfind("skill-npc-check: east/: ", 0), 0u) << summaries[0];
  EXPECT_EQ(summaries[1], "skill-npc-check: west/data/: no findings in 1 record");
}

}  // namespace
