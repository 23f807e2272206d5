// --textconv: a data file as UTF-8 with names beside the codes, for git's diff
// drivers, and git diff itself through such a driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "check/structure_scan.h"
#include "check/textconv.h"
#include "check_fixture.h"
#include "db/utf8.h"
#include "editor_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using checkfixture::runCheck;
using checkfixture::runProgram;

// The records cover the ways a code can meet the tables: spelled as there, in small letters,
// matching nothing, and monsterLink, the word that heads the link column, used as a monster's
// code. A change here needs the same change in expectedDatabaseText.
const fixture::Records kDatabase = {
    fixture::standardHeader(),
    {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", "1000", "0", "5000", "0", "0", "0"},
    {"blue_mochi", "IDLE_ST", "fr_fireball", "5", "1000", "0", "5000", "0", "0", "0"},
    {"NO_ONE", "IDLE_ST", "NO_SKILL", "5", "1000", "0", "5000", "0", "0", "0"},
    {"monsterLink", "IDLE_ST", "LT_MEND", "1", "1", "0", "1", "0", "0", "0"},
};

// The comma is left out while the line is still empty, so the first item must not be empty; later
// ones may be, as a, nothing and b give "a,,b".
std::string joined(const fixture::Items& items) {
  std::string line;
  for (const std::string& item : items) line += (line.empty() ? "" : ",") + item;
  return line;
}

// A code keeps the file's spelling even when its name is found without regard to case, as for
// blue_mochi. NO_ONE and NO_SKILL stand alone, and so does monsterLink in the last record, though
// the skill beside it gets its name.
std::string expectedDatabaseText() {
  return joined(fixture::standardHeader()) + "\n" +
         "BLUE_MOCHI (青いモチモチ),IDLE_ST,WP_STRIKE (強打),5,1000,0,5000,0,0,0\n"
         "blue_mochi (青いモチモチ),IDLE_ST,fr_fireball (火の玉),5,1000,0,5000,0,0,0\n"
         "NO_ONE,IDLE_ST,NO_SKILL,5,1000,0,5000,0,0,0\n"
         "monsterLink,IDLE_ST,LT_MEND (いやしの光),1,1,0,1,0,0,0\n";
}

TEST(Textconv, EachTableAsUtf8OneRecordALine) {
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir / "data", kDatabase);
  // git hands the old side over as a temporary copy far from its folder, its name
  // ending in the file's name.
  fs::create_directories(dir / "elsewhere");
  fs::copy_file(dir / "data/skill_npc_db.txt", dir / "elsewhere/Xy12ab_skill_npc_db.txt");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    fs::path workingDirectory;
    std::string text;
  };
  // The two tables should come out item for item as the fixture holds them, since only the
  // database's text gets names beside its codes.
  std::string monsters, names;
  for (const fixture::Items& m : fixture::standardMonsters()) monsters += joined(m) + "\n";
  for (const fixture::Items& s : fixture::standardSkillNames()) names += joined(s) + "\n";
  const std::vector<Case> cases = {
      {"the database in its folder",
       {"--textconv", "skill_npc_db.txt"},
       dir / "data",
       expectedDatabaseText()},
      {"a temporary copy, the names from --tables",
       {"--textconv", "--tables=data", "elsewhere/Xy12ab_skill_npc_db.txt"},
       dir.path(),
       expectedDatabaseText()},
      {"the monster table", {"--textconv", "data/mob_stat_db.txt"}, dir.path(), monsters},
      {"the skill name table", {"--textconv", "data/skillnametable.dat"}, dir.path(), names},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The paths, --tables=data among them, are relative, so each case depends on its own working
    // directory.
    const auto run = runCheck(c.arguments, c.workingDirectory);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, c.text);
  }
  // Without tables the codes stand alone; the text is the same otherwise.
  const auto bare = runCheck({"--textconv", "Xy12ab_skill_npc_db.txt"}, dir / "elsewhere");
  EXPECT_EQ(bare.out.find(" ("), std::string::npos) << bare.out;
  EXPECT_NE(bare.out.find("BLUE_MOCHI,IDLE_ST,WP_STRIKE,5"), std::string::npos);
}

// Whatever the file holds, the text comes out: UTF-8 lines as they are, other
// bytes readable; only a file that cannot be read fails.
TEST(Textconv, NeverFailsOnWhatTheFileHolds) {
  testsupport::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // The encoding is chosen line by line, so one file may mix the two. In the first case the CR
  // after the LF ends a line of its own, which gives the blank line. A last line without a line
  // end gains one, but an empty file stays empty.
  const std::vector<Case> cases = {
      {"LF and CR line ends, a blank line", "a,b,c\n\rd,e,f\r\n", "a,b,c\n\nd,e,f\n"},
      {"a UTF-8 line beside code page 932",
       "\x8B\xAD\x91\xC5,x,1\r\n\xE7\x9D\xA1\xE7\x9C\xA0,y,2\r\n", "強打,x,1\n睡眠,y,2\n"},
      {"bytes that are neither", "\xFF\x80,\x8B\xAD,1\r\n", "\\xFF\\x80,強,1\n"},
      {"a byte order mark",
       "\xEF\xBB\xBF"
       "a,b,c\r\n",
       "a,b,c\n"},
      {"no line end at the end", "a,b,c", "a,b,c\n"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::writeBytes(dir / "skillnametable.dat", c.bytes);
    const auto run = runCheck({"--textconv", "skillnametable.dat"}, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, c.text);
  }
  // A file that cannot be read must leave standard output empty, so that no partial text passes
  // for its contents; the path goes to standard error.
  const auto missing = runCheck({"--textconv", "nosuch/skill_npc_db.txt"}, dir.path());
  EXPECT_EQ(missing.exitStatus, 2);
  EXPECT_TRUE(missing.out.empty());
  EXPECT_NE(missing.err.find("nosuch/skill_npc_db.txt"), std::string::npos);
  // Status 64, unlike the 2 above, answers the arguments themselves: --textconv without a file,
  // and --tables without --textconv.
  EXPECT_EQ(runCheck({"--textconv"}, dir.path()).exitStatus, 64);
  EXPECT_EQ(runCheck({"--tables=data", "data"}, dir.path()).exitStatus, 64);
}

// git diff of a changed record, through the driver the guides set up, and without.
TEST(Textconv, GitDiffThroughTheDriver) {
  testsupport::TempDir dir;
  const fs::path repository = dir / "skills";
  checkfixture::writeStandardFolder(repository / "data", kDatabase);
  // The machine's own git settings could change the diff's form, so global and system
  // configuration are shut out. The commit needs an identity, which then has to come from here.
  const std::map<std::string, std::string> env = {
      {"GIT_CONFIG_GLOBAL", "/dev/null"}, {"GIT_CONFIG_NOSYSTEM", "1"},
      {"GIT_AUTHOR_NAME", "Tester"},      {"GIT_AUTHOR_EMAIL", "tester@example.invalid"},
      {"GIT_COMMITTER_NAME", "Tester"},   {"GIT_COMMITTER_EMAIL", "tester@example.invalid"}};
  // A failed git command is reported but does not end the test: ASSERT_EQ cannot be used in a
  // lambda that returns a value.
  auto git = [&](std::vector<std::string> arguments, const fs::path& where) {
    const auto run = runProgram("git", arguments, where, env);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.out;
  };
  git({"init", "-q"}, repository);
  git({"add", "."}, repository);
  git({"commit", "-q", "-m", "skills"}, repository);
  // Index 1 is the first record after the header and index 2 its skill, so WP_STRIKE becomes
  // FR_FIREBALL in one line only.
  fixture::Records changed = kDatabase;
  changed[1][2] = "FR_FIREBALL";
  fixture::writeItemFile(repository / "data/skill_npc_db.txt", changed);

  const std::string raw = git({"diff"}, repository);
  EXPECT_EQ(raw.find("強打"), std::string::npos) << raw;  // code page 932 bytes

  // The patterns have no slash, so they match the files inside data as well. git reads this file
  // from the work tree without its being added, and being untracked it stays out of the diff.
  testsupport::writeBytes(repository / ".gitattributes",
                          "skill_npc_db.txt diff=skilldb\nskillnametable.dat diff=skilldb\n"
                          "mob_stat_db.txt diff=skilldb\n");
  // git appends the path of the file to convert to this command and runs it from the top of the
  // work tree, so --tables=data also holds when git diff is started inside data.
  git({"config", "diff.skilldb.textconv",
       (checkfixture::checkerFolder() / "skill-npc-check").string() + " --textconv --tables=data"},
      repository);
  for (const fs::path& where : {repository, repository / "data"}) {
    SCOPED_TRACE(where.filename().string());
    const std::string readable = git({"diff", "--", "."}, where);
    EXPECT_NE(readable.find("\n-BLUE_MOCHI (青いモチモチ),IDLE_ST,WP_STRIKE (強打),5,"),
              std::string::npos)
        << readable;
    EXPECT_NE(readable.find("\n+BLUE_MOCHI (青いモチモチ),IDLE_ST,FR_FIREBALL (火の玉),5,"),
              std::string::npos)
        << readable;
    // One record changed: one line out, one line in.
    int64_t out = 0, in = 0;
    // The --- and +++ lines name the files and are not counted as changes. After the last line
    // end, at + 1 equals the size, where compare sees an empty string and counts nothing.
    for (size_t at = readable.find('\n'); at != std::string::npos;
         at = readable.find('\n', at + 1)) {
      out += readable.compare(at + 1, 1, "-") == 0 && readable.compare(at + 1, 3, "---") != 0;
      in += readable.compare(at + 1, 1, "+") == 0 && readable.compare(at + 1, 3, "+++") != 0;
    }
    EXPECT_EQ(out, 1);
    EXPECT_EQ(in, 1);
  }
}

}  // namespace

namespace {

// Any bytes at all come out, and always as UTF-8: git shows them as text.
TEST(TextconvProperties, AnyBytesComeOutAsUtf8) {
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir.path(), kDatabase);
  const fs::path file = dir / "skill_npc_db.txt";
  // The seed is fixed and the engine's sequence is set by the C++ standard, so a failing round
  // comes back on the next run.
  std::mt19937 random(20270103);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      // Commas and line ends each get one pick in eight, so that short inputs still break into
      // items and lines; the other picks keep the low eight bits of a new draw.
      const unsigned pick = random() % 8;
      bytes += pick == 0 ? ',' : pick == 1 ? '\n' : pick == 2 ? '\r' : static_cast<char>(random());
    }
    SCOPED_TRACE(testing::PrintToString(bytes));
    testsupport::writeBytes(file, bytes);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::string why;
    EXPECT_TRUE(check::writeTextconv(file, dir.path(), out, why)) << why;
    // A stream open for both writing and reading must be repositioned between the two; this also
    // flushes what was written.
    std::rewind(out);
    std::string text;
    // c is an int so that a byte 0xFF is not taken for EOF, which would cut the text short and
    // hide what follows from the check.
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    EXPECT_TRUE(db::utf8::isWellFormed(text)) << testing::PrintToString(text);
  }
}

}  // namespace
