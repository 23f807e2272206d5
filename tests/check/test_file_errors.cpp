// Files the editor cannot start on, found as its startup meets them: the kind, the
// error number, the line and column or byte offset where there are some (a failure
// that a line of the file explains is reported at that line); nothing else is
// checked then, and the exit status is 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "check_fixture.h"
#include "db/cp932.h"
#include "editor_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using check::Kind;

struct Case {
  const char* name;
  std::function<void(const fs::path&)> spoil;  // on a good folder
  const char* file;
  Kind kind;
  int errorNumber;
  int64_t line;
  int64_t column;
  std::optional<uint64_t> offset;
};

const std::string kHeader =
    "monsterLink,state,skillId,skillLevel,rate,castTime,delay,cancelable,condition,"
    "conditionValue\r\n";
const std::string kRecord = "BLUE_MOCHI,IDLE_ST,WP_STRIKE,5,1000,0,5000,0,0,0\r\n";

void writeDatabase(const fs::path& dir, const std::string& text) {
  testsupport::writeBytes(dir / "skill_npc_db.txt", text);
}

const std::vector<Case> kCases = {
    {"a missing skill database", [](const fs::path& d) { fs::remove(d / "skill_npc_db.txt"); },
     "skill_npc_db.txt", Kind::FileMissing, 53, 0, 0, std::nullopt},
    {"a missing monster table", [](const fs::path& d) { fs::remove(d / "mob_stat_db.txt"); },
     "mob_stat_db.txt", Kind::FileMissing, 53, 0, 0, std::nullopt},
    {"bytes that are not code page 932 on line 3",
     [](const fs::path& d) {
       writeDatabase(d,
                     kHeader + kRecord + "BLUE_MOCHI,\x85\x40,WP_STRIKE,5,1000,0,5000,0,0,0\r\n");
     },
     "skill_npc_db.txt", Kind::FileNotCodePage932, 1001, 3, 12, std::nullopt},
    // The surplus item shifts the records after it, but the line that holds it is named.
    {"a line of eleven items",
     [](const fs::path& d) {
       writeDatabase(d, kHeader + kRecord +
                            "BLUE_MOCHI,IDLE_ST,WP_STRIKE,5,1000,0,5000,0,0,0,1\r\n" + kRecord);
     },
     "skill_npc_db.txt", Kind::TooManyItems, 62, 3, 49, std::nullopt},
    {"a blank last line", [](const fs::path& d) { writeDatabase(d, kHeader + kRecord + "\r\n"); },
     "skill_npc_db.txt", Kind::BlankLine, 62, 3, 1, std::nullopt},
    {"a short last record in the skill names",
     [](const fs::path& d) {
       testsupport::writeBytes(d / "skillnametable.dat",
                               db::cp932::encode("WP_STRIKE,強打,10\r\nLT_MEND,いやしの光\r\n"));
     },
     "skillnametable.dat", Kind::TooFewItems, 62, 2, 19, std::nullopt},
    {"a header and no record", [](const fs::path& d) { writeDatabase(d, kHeader); },
     "skill_npc_db.txt", Kind::FileEndsInsideRecord, 62, 0, 0, std::nullopt},
    {"a folder instead of the skill names",
     [](const fs::path& d) {
       fs::remove(d / "skillnametable.dat");
       fs::create_directory(d / "skillnametable.dat");
     },
     "skillnametable.dat", Kind::FileUnreadable, 75, 0, 0, std::nullopt},
    {"a named pipe instead of the monster table",
     [](const fs::path& d) {
       fs::remove(d / "mob_stat_db.txt");
       ASSERT_EQ(::mkfifo((d / "mob_stat_db.txt").c_str(), 0600), 0);
     },
     "mob_stat_db.txt", Kind::FileNotRegular, 1005, 0, 0, std::nullopt},
};

TEST(FileErrors, FoundWithTheirLineAndOffset) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    checkfixture::writeStandardFolder(dir.path(), {});
    writeDatabase(dir.path(),
                  kHeader + kRecord + "blue_mochi,idle_st,WP_STRIKE,5,1000,0,5000,0,0,0\r\n");
    c.spoil(dir.path());

    const checkfixture::Checked checked = checkfixture::checkFolder(dir.path());
    ASSERT_EQ(checked.findings.size(), 1u);  // and none of the record in small letters
    const check::Finding& f = checked.findings[0];
    EXPECT_EQ(f.file, c.file);
    EXPECT_EQ(check::codeOf(f.kind), check::codeOf(c.kind));
    EXPECT_EQ(f.errorNumber, c.errorNumber);
    EXPECT_EQ(f.line, c.line);
    EXPECT_EQ(f.column, c.column);
    EXPECT_EQ(f.byteOffset, c.offset);
    // The reader's reason, where no line says it.
    if (c.line == 0) {
      EXPECT_FALSE(f.detail.empty());
    }
    EXPECT_EQ(checked.summary.fileErrors, 1);
    EXPECT_EQ(check::exitStatusOf(checked.summary), 2);
  }
}

// Every file that fails is reported at once, in the order of the file names.
TEST(FileErrors, EveryFailingFileAtOnceSortedByName) {
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir.path(), {});
  testsupport::writeBytes(dir / "skillnametable.dat", db::cp932::encode("WP_STRIKE,強打\r\n"));
  fs::remove(dir / "mob_stat_db.txt");
  const checkfixture::Checked checked = checkfixture::checkFolder(dir.path());
  std::vector<std::string> files;
  for (const check::Finding& f : checked.findings) files.push_back(f.file);
  EXPECT_EQ(files, (std::vector<std::string>{"mob_stat_db.txt", "skill_npc_db.txt",
                                             "skillnametable.dat"}));
  EXPECT_EQ(checked.summary.fileErrors, 3);
}

}  // namespace
