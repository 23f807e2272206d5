// Where the journal lives, and the folders and files it refuses: a link, another
// user's, anything but a folder or a regular file. Each refusal says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "journal/journal_folder.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using journal::JournalProblem;

// Uses lstat, so a link is described itself and not its target. The mask keeps the permission bits
// together with the setuid, setgid and sticky bits. After a failed lstat the zeroed status gives
// 0.
mode_t modeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

// Sets an environment variable for the test's length.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once the variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means the variable is removed for the test's length.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was not set before is removed again, not left as an empty string.
  ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object, as the string literals used
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(JournalFolder, IsTheStateFolderOfTheXdgVariableElseOfHome) {
  const ScopedEnvironment home("HOME", "/home/someone");
  {
    const ScopedEnvironment state("XDG_STATE_HOME", "/var/state-of-someone");
    EXPECT_EQ(journal::journalFolderPath(), "/var/state-of-someone/skill-npc-editor");
  }
  // Unset, empty and relative values must all fall back to HOME. The cast gives the list one
  // element type, which a bare nullptr would prevent.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/state"}) {
    const ScopedEnvironment state("XDG_STATE_HOME", unusable);
    EXPECT_EQ(journal::journalFolderPath(), "/home/someone/.local/state/skill-npc-editor");
  }
}

TEST(JournalFolder, OneNamePerRealPathOfTheDatabase) {
  testsupport::TempDir dir;
  fs::create_directory(dir / "data");
  testsupport::writeBytes(dir / "data" / "skill_npc_db.txt", "x");
  fs::create_directory_symlink(dir / "data", dir / "link");
  const auto real = journal::databaseRealPath(dir / "link" / "skill_npc_db.txt");
  // The path through the linked folder and the direct one resolve to the same file, so one
  // database cannot end up with two journals.
  EXPECT_EQ(real, journal::databaseRealPath(dir / "data" / "skill_npc_db.txt"));
  EXPECT_EQ(journal::journalFileName(real),
            journal::journalFileName(dir / "data" / "skill_npc_db.txt"));
  EXPECT_NE(journal::journalFileName(real), journal::journalFileName(dir / "other.txt"));
  // The name is 16 characters plus the 8 of ".journal", 24 in all, however long the database's
  // path is.
  EXPECT_EQ(journal::journalFileName(real).size(), 16 + std::string(".journal").size());
}

TEST(JournalFolder, IsMadeForTheUserAloneAndNarrowedWhenWider) {
  testsupport::TempDir dir;
  const fs::path folder = dir / "state" / "deep" / "skill-npc-editor";
  EXPECT_FALSE(journal::openJournalFolder(folder, false).valid());  // absent: nothing made
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(journal::openJournalFolder(folder, true).valid());
  EXPECT_EQ(modeOf(folder), 0700u);
  // The missing parent folders are made with the same narrow mode as the last one.
  EXPECT_EQ(modeOf(dir / "state"), 0700u);
  ::chmod(folder.c_str(), 0775);
  // The false argument stops creation, not repair: an existing folder of mode 0775 is still
  // narrowed to 0700.
  EXPECT_TRUE(journal::openJournalFolder(folder, false).valid());
  EXPECT_EQ(modeOf(folder), 0700u);

  testsupport::writeBytes(folder / "j", "");
  ::chmod((folder / "j").c_str(), 0644);
  const db::UniqueFd folderFd = journal::openJournalFolder(folder, false);
  EXPECT_TRUE(journal::openJournalFile(folderFd.get(), "j", false).valid());
  EXPECT_EQ(modeOf(folder / "j"), 0600u);
  // An absent file that may not be made gives an invalid descriptor, not an exception.
  // JournalProblem is kept for refusals.
  EXPECT_FALSE(journal::openJournalFile(folderFd.get(), "absent", false).valid());
  EXPECT_TRUE(journal::openJournalFile(folderFd.get(), "made", true).valid());
  EXPECT_EQ(modeOf(folder / "made"), 0600u);
}

// One thing to refuse: make sets up the bad folder or file under a fresh root, and said is a part
// of the message that must come back.
struct Refusal {
  const char* name;
  std::function<void(const fs::path& root)> make;  // makes root/folder, or root/folder/j
  const char* said;                                // in the reason
};

void expectRefusal(const Refusal& r) {
  SCOPED_TRACE(r.name);
  testsupport::TempDir dir;
  // Made before r.make runs, because the link cases point into it.
  fs::create_directory(dir / "elsewhere");
  r.make(dir.path());
  try {
    // Creation is allowed in both calls, so a refusal cannot come from something merely being
    // absent. Either call may throw, depending on the case.
    const db::UniqueFd folder = journal::openJournalFolder(dir / "folder", true);
    journal::openJournalFile(folder.get(), "j", true);
    // Reached only when neither call threw, which means the bad folder or file was accepted.
    ADD_FAILURE() << "used";
  } catch (const JournalProblem& problem) {
    EXPECT_NE(std::string(problem.what()).find(r.said), std::string::npos) << problem.what();
  }
  // Nothing was written through the link.
  EXPECT_TRUE(testsupport::listNames(dir / "elsewhere").empty() ||
              testsupport::listNames(dir / "elsewhere") == std::vector<std::string>{"j"});
  // Where the case put a file behind the link, its contents must be unchanged, so it was neither
  // truncated nor written.
  if (fs::exists(dir / "elsewhere" / "j")) {
    EXPECT_EQ(testsupport::readBytes(dir / "elsewhere" / "j"), "theirs");
  }
}

TEST(JournalFolder, RefusesLinksAndWhatIsNotAFolderOrAFile) {
  const Refusal refusals[] = {
      {"folder_a_link",
       [](const fs::path& root) {
         fs::create_directory_symlink(root / "elsewhere", root / "folder");
       },
       "リンク"},
      {"folder_a_file", [](const fs::path& root) { testsupport::writeBytes(root / "folder", ""); },
       "フォルダではない"},
      {"journal_a_link",
       [](const fs::path& root) {
         testsupport::writeBytes(root / "elsewhere" / "j", "theirs");
         fs::create_directory(root / "folder");
         fs::create_symlink(root / "elsewhere" / "j", root / "folder" / "j");
       },
       "リンク"},
      {"journal_a_second_hard_link",
       [](const fs::path& root) {
         testsupport::writeBytes(root / "elsewhere" / "j", "theirs");
         fs::create_directory(root / "folder");
         // A hard link is a regular file to lstat and to O_NOFOLLOW. Only its link count of 2
         // gives it away.
         fs::create_hard_link(root / "elsewhere" / "j", root / "folder" / "j");
       },
       "リンク"},
      {"journal_a_folder",
       [](const fs::path& root) { fs::create_directories(root / "folder" / "j"); }, "開けません"},
      {"journal_a_pipe",
       [](const fs::path& root) {
         // A plain one-way open of a pipe waits for the other end, and nobody opens it here, so a
         // blocking open could hang the test instead of failing it.
         fs::create_directory(root / "folder");
         ::mkfifo((root / "folder" / "j").c_str(), 0600);
       },
       "通常のファイルではない"},
  };
  for (const Refusal& r : refusals) expectRefusal(r);
}

TEST(JournalFolder, RefusesAFolderOrJournalOfAnotherUser) {
  // Giving a file to another user needs root, so without it the test is skipped, not failed.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a folder that another user owns";
  const Refusal refusals[] = {
      {"folder_of_another_user",
       [](const fs::path& root) {
         fs::create_directory(root / "folder");
         // ASSERT inside this lambda leaves only the lambda. The test goes on, already marked as
         // failed.
         ASSERT_EQ(::chown((root / "folder").c_str(), 65534, 65534), 0);
       },
       "ほかのユーザー"},
      {"journal_of_another_user",
       [](const fs::path& root) {
         fs::create_directory(root / "folder");
         testsupport::writeBytes(root / "folder" / "j", "");
         ASSERT_EQ(::chown((root / "folder" / "j").c_str(), 65534, 65534), 0);
       },
       "ほかのユーザー"},
  };
  for (const Refusal& r : refusals) expectRefusal(r);
}

}  // namespace
