// --fix and --diff: what is mechanical is mended back to the bytes the editor
// writes, through the editor's own save; everything else is left for a person.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "check/mend.h"
#include "check/running_editor.h"
#include "check_fixture.h"
#include "db/cp932.h"
#include "editor_harness.h"
#include "named_cases.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using checkfixture::runCheck;

std::string replaced(const std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  size_t at = 0;
  for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(text, at, hit - at);
    out.append(to);
  }
  out.append(text, at);
  return out;
}

std::string utf8Of(const std::string& cp932) {
  return db::cp932::decode(cp932);
}

struct Damage {
  const char* name;
  const char* file;
  std::function<std::string(const std::string&)> damage;  // of the good bytes
  const char* mended;                                     // what the note says was mended
};

const std::vector<Damage> kDamages = {
    {"LF line ends", "skill_npc_db.txt",
     [](const std::string& b) { return replaced(b, "\r\n", "\n"); }, "line ends to CR LF"},
    {"CR line ends", "mob_stat_db.txt",
     [](const std::string& b) { return replaced(b, "\r\n", "\r"); }, "line ends to CR LF"},
    {"one LF line among CR LF", "skill_npc_db.txt",
     [](const std::string& b) {
       return b.substr(0, b.find("\r\n")) + "\n" + b.substr(b.find("\r\n") + 2);
     },
     "1 line end to CR LF"},
    {"saved as UTF-8", "skillnametable.dat", utf8Of, "UTF-8 to code page 932"},
    {"UTF-8 with a byte order mark", "skillnametable.dat",
     [](const std::string& b) { return "\xEF\xBB\xBF" + utf8Of(b); },
     "UTF-8 with a byte order mark to code page 932"},
    {"a byte order mark before code page 932", "mob_stat_db.txt",
     [](const std::string& b) { return "\xEF\xBB\xBF" + b; }, "the byte order mark removed"},
    {"a blank line at the end", "skill_npc_db.txt", [](const std::string& b) { return b + "\r\n"; },
     "the blank line at the end"},
    {"blank lines at the end, in UTF-8 with LF", "skill_npc_db.txt",
     [](const std::string& b) { return replaced(utf8Of(b), "\r\n", "\n") + "\n\n\n"; },
     "3 blank lines at the end"},
};

using testsupport::PrintTo;  // a failure names the case

class Fix : public testing::TestWithParam<Damage> {};

TEST_P(Fix, MendsBackToTheEditorsBytesOnceAndLeavesTheRest) {
  const Damage& d = GetParam();
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir / "data", fixture::standardSkillDatabase());
  const fs::path file = dir / "data" / d.file;
  const std::string good = testsupport::readBytes(file);
  const auto goodRun = runCheck({"data"}, dir.path());
  const std::string bad = d.damage(good);
  ASSERT_NE(bad, good);
  testsupport::writeBytes(file, bad);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

  // --diff tells and writes nothing.
  const auto diff = runCheck({"--diff", "data"}, dir.path());
  EXPECT_EQ(diff.exitStatus, 1) << diff.err;
  EXPECT_EQ(diff.out, "data/" + std::string(d.file) + ": --fix would mend: " +
                          diff.out.substr(diff.out.find(": --fix would mend: ") + 20));
  EXPECT_NE(diff.out.find(d.mended), std::string::npos) << diff.out;
  EXPECT_EQ(testsupport::readBytes(file), bad);

  // --fix writes the bytes the editor writes, with the file's mode, and then checks:
  // the findings a person has to look at are all still there.
  const auto fix = runCheck({"--fix", "data"}, dir.path());
  EXPECT_EQ(testsupport::readBytes(file), good);
  EXPECT_EQ(fix.err, "data/" + std::string(d.file) + ": mended: " +
                         diff.out.substr(diff.out.find(": --fix would mend: ") + 20));
  EXPECT_EQ(fix.out, goodRun.out);
  EXPECT_EQ(fix.exitStatus, goodRun.exitStatus);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);

  // A second --fix finds nothing to mend and does not touch the file.
  const auto again = runCheck({"--fix", "data"}, dir.path());
  EXPECT_TRUE(again.err.empty()) << again.err;
  struct stat second {};
  ASSERT_EQ(::stat(file.c_str(), &second), 0);
  EXPECT_EQ(second.st_ino, after.st_ino);
  EXPECT_EQ(second.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ(runCheck({"--diff", "data"}, dir.path()).exitStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(Damages, Fix, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// A UTF-8 file with a character that code page 932 has no code for is left as it
// is, and the character is named with its place.
TEST(FixRefusals, CharacterWithoutACode) {
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir.path(), fixture::standardSkillDatabase());
  const fs::path file = dir / "skillnametable.dat";
  const std::string lines = replaced(utf8Of(testsupport::readBytes(file)), "\r\n", "\n");
  const std::string bad =
      lines.substr(0, lines.find('\n') + 1) + "caf\xC3\xA9," + lines.substr(lines.find('\n') + 1);
  testsupport::writeBytes(file, bad);
  const auto fix = runCheck({"--fix"}, dir.path());
  EXPECT_EQ(fix.exitStatus, 2);
  EXPECT_EQ(testsupport::readBytes(file), bad);
  EXPECT_NE(fix.err.find(
                "skillnametable.dat:2:4: not mended: the file is UTF-8, and \"\xC3\xA9\" (U+00E9) "
                "has no code in code page 932; the file is left as it is"),
            std::string::npos)
      << fix.err;
  const auto diff = runCheck({"--diff"}, dir.path());
  EXPECT_EQ(diff.exitStatus, 0);
  EXPECT_NE(diff.out.find("(U+00E9)"), std::string::npos);
}

// The write is the editor's own save: a link stays a link, a second hard link sees
// the mended bytes too, and a file whose lock another program holds (the editor
// while it saves) is not written.
TEST(FixRefusals, TheEditorsSaveKeepsLinksAndWaitsForNoLock) {
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir / "data", fixture::standardSkillDatabase());
  const fs::path database = dir / "data/skill_npc_db.txt";
  const std::string good = testsupport::readBytes(database);
  const std::string bad = replaced(good, "\r\n", "\n");
  fs::create_directories(dir / "kept");
  testsupport::writeBytes(dir / "kept/skills.txt", bad);
  fs::remove(database);
  fs::create_symlink("../kept/skills.txt", database);
  const fs::path names = dir / "data/skillnametable.dat";
  const std::string goodNames = testsupport::readBytes(names);
  testsupport::writeBytes(names, goodNames + "\r\n");
  fs::create_hard_link(names, dir / "kept/names.dat");

  const auto fix = runCheck({"--fix", "data"}, dir.path());
  EXPECT_TRUE(fs::is_symlink(database));
  EXPECT_EQ(testsupport::readBytes(dir / "kept/skills.txt"), good);
  EXPECT_EQ(testsupport::readBytes(dir / "kept/names.dat"), goodNames);
  EXPECT_EQ(fs::hard_link_count(names), 2u);
  EXPECT_FALSE(fs::exists(dir / "data/skillnametable.dat.save-backup"));

  testsupport::writeBytes(dir / "kept/skills.txt", bad);
  const int fd = ::open((dir / "kept/skills.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const auto locked = runCheck({"--fix", "data"}, dir.path());
  ::close(fd);
  EXPECT_EQ(locked.exitStatus, 2);
  EXPECT_NE(locked.err.find("data/skill_npc_db.txt: not mended: "), std::string::npos)
      << locked.err;
  EXPECT_EQ(testsupport::readBytes(dir / "kept/skills.txt"), bad);
}

}  // namespace

namespace {

// A process that holds the single-instance lock as a running editor does, working
// in folder, until it is let go.
class LockHolder {
 public:
  LockHolder(const fs::path& lockFile, const fs::path& folder) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only the parent's end of each pipe stays open there, so that its close ends
      // the wait.
      ::close(ready[0]);
      ::close(release[1]);
      char byte = 0;
      const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      const bool held = fd >= 0 && ::chdir(folder.c_str()) == 0 && ::flock(fd, LOCK_EX) == 0;
      if (held && ::write(ready[1], &byte, 1) == 1) (void)!::read(release[0], &byte, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte;
    held_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~LockHolder() {
    if (release_ >= 0) ::close(release_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool held() const { return held_; }
  long pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// While the editor has the folder open it holds the folder's records: --fix leaves
// the files alone and says so; the lock of an editor elsewhere does not matter.
TEST(FixRefusals, NotWhileTheEditorHasTheFolderOpen) {
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir / "data", fixture::standardSkillDatabase());
  fs::create_directories(dir / "elsewhere");
  fs::create_directories(dir / "runtime");
  const fs::path database = dir / "data/skill_npc_db.txt";
  const std::string good = testsupport::readBytes(database);
  const std::string bad = replaced(good, "\r\n", "\n");
  testsupport::writeBytes(database, bad);
  const std::map<std::string, std::string> env = {{"XDG_RUNTIME_DIR", (dir / "runtime").string()}};
  const fs::path lock = dir / "runtime/skill-npc-editor-u0-x99.lock";
  {
    LockHolder elsewhere(lock, dir / "elsewhere");
    ASSERT_TRUE(elsewhere.held());
    EXPECT_EQ(check::editorRunningIn(dir / "data", {dir / "runtime"}), std::nullopt);
  }
  {
    LockHolder editor(lock, dir / "data");
    ASSERT_TRUE(editor.held());
    EXPECT_EQ(check::editorRunningIn(dir / "data", {dir / "runtime"}), editor.pid());
    const auto refused = runCheck({"--fix", "data"}, dir.path(), env);
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_NE(refused.err.find("data/skill_npc_db.txt: not mended: the editor has this folder "
                               "open (process " +
                               std::to_string(editor.pid()) + ")"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(testsupport::readBytes(database), bad);
  }
  // A lock file that nobody holds is an editor that ended.
  EXPECT_EQ(check::editorRunningIn(dir / "data", {dir / "runtime"}), std::nullopt);
  EXPECT_EQ(runCheck({"--fix", "data"}, dir.path(), env).exitStatus, 0);
  EXPECT_EQ(testsupport::readBytes(database), good);
}

}  // namespace

namespace {

// Any bytes at all: planning never throws, and what a mend writes needs no second
// mend, whatever mix of line ends, encodings and blank lines it came from.
TEST(FixProperties, AMendedFileNeedsNoSecondMend) {
  const std::vector<std::string> pieces = {"a,b,c",
                                           "\r\n",
                                           "\n",
                                           "\r",
                                           "\xEF\xBB\xBF",
                                           "\x8B\xAD\x91\xC5",
                                           "\xE5\xBC\xB7\xE6\x89\x93",
                                           "\xC3\xA9",
                                           "\xFF",
                                           ",",
                                           "",
                                           "\xE7\x9D\xA1"};
  testsupport::TempDir dir;
  const fs::path file = dir / "skill_npc_db.txt";
  std::mt19937 random(20270103);
  for (int round = 0; round < 400; ++round) {
    const std::string bytes = checkfixture::joinedAtRandom(pieces, 11, random);
    SCOPED_TRACE(testing::PrintToString(bytes));
    testsupport::writeBytes(file, bytes);
    const check::Mending first = check::planMending(file);
    ASSERT_TRUE(first.readable);
    if (!first.unmappable.empty()) {
      EXPECT_EQ(first.after, first.before);
    }
    testsupport::writeBytes(file, first.after);
    const check::Mending second = check::planMending(file);
    EXPECT_FALSE(second.changes()) << testing::PrintToString(second.after);
  }
}

}  // namespace
