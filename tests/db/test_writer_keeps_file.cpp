// A save keeps what the file is: owner, group, mode, extended attributes and ACLs,
// symbolic links and other hard links; it refuses what is not a regular file and
// waits for, then respects, another program's lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "db/error_number.h"
#include "db/file_target.h"
#include "db/file_writer.h"
#include "db_test_support.h"

namespace {

namespace fs = std::filesystem;
using dbtest::errorOf;
using dbtest::listDirectory;
using dbtest::readBytes;
using dbtest::TempDir;
using dbtest::writeBytes;

// Uses lstat, so a symbolic link is described as itself and not as its target; the refusal tests
// rely on this to see that the link kept its inode. If the call fails, the test is marked failed
// but goes on with a zeroed status.
struct stat statusOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
  return status;
}

// Every extended attribute of a file with its value.
std::map<std::string, std::string> attributesOf(const fs::path& file) {
  std::map<std::string, std::string> all;
  char names[4096];
  // The names come back to back, each ended by a NUL, and the result is their total size in bytes.
  // An error gives -1, so the loop does not run and the map stays empty.
  const ssize_t size = ::listxattr(file.c_str(), names, sizeof names);
  // Steps over a name and its NUL: "user.origin" has 11 characters, so the next name starts 12
  // bytes further on.
  for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t n = ::getxattr(file.c_str(), names + at, value, sizeof value);
    // The length is passed explicitly because a value may hold NUL bytes, as the ACL blob does. A
    // value that cannot be read is kept as an empty string, so its name still counts in the
    // comparison.
    all[names + at] = std::string(value, n > 0 ? static_cast<size_t>(n) : 0);
  }
  return all;
}

// An access ACL in the kernel's extended attribute form: the owner rw, user 65534
// rw, the group r, mask rw, others nothing.
std::string accessAcl() {
  // Copied byte for byte into the attribute, so field order and sizes must match the kernel's
  // layout: 2 + 2 + 4 bytes, with no padding.
  struct Entry {
    uint16_t tag, perm;
    uint32_t id;
  };
  // The kernel wants the entries in this order, and a mask entry is required as soon as a single
  // user is named. UINT32_MAX fills the id where an entry names nobody.
  const Entry entries[] = {{0x01, 6, UINT32_MAX},
                           {0x02, 6, 65534},
                           {0x04, 4, UINT32_MAX},
                           {0x10, 6, UINT32_MAX},
                           {0x20, 0, UINT32_MAX}};
  // Four bytes of version come first, then five entries of 8 bytes, which makes a blob of 44
  // bytes.
  std::string blob(4, '\0');
  const uint32_t version = 2;
  std::memcpy(blob.data(), &version, 4);
  for (const Entry& e : entries) blob.append(reinterpret_cast<const char*>(&e), sizeof e);
  return blob;
}

struct KeepCase {
  const char* what;
  mode_t mode;
  std::function<bool(const fs::path&)> prepare;  // false: the system lacks what it needs
  bool needsRoot = false;
};

// The table is a local static, so it is built on first use and is ready when the suite below asks
// for its size during static initialisation. The tests and the name function index the same table.
const std::vector<KeepCase>& keepCases() {
  const auto nothing = [](const fs::path&) { return true; };
  static const std::vector<KeepCase> all = {
      {"plain 0640", 0640, nothing},
      {"setgid 02664", 02664, nothing},
      {"setuid and setgid 06755", 06755, nothing},
      {"a user attribute", 0644,
       [](const fs::path& file) {
         // 9 is the length of "generator" without its NUL.
         return ::setxattr(file.c_str(), "user.origin", "generator", 9, 0) == 0;
       }},
      {"an access ACL", 0640,
       [](const fs::path& file) {
         const std::string acl = accessAcl();
         return ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
       }},
      {"another user's file 65534:100 0664", 0664,
       [](const fs::path& file) { return ::chown(file.c_str(), 65534, 100) == 0; }, true},
      {"another user's setgid file 65534:100 02775", 02775,
       [](const fs::path& file) { return ::chown(file.c_str(), 65534, 100) == 0; }, true},
  };
  return all;
}

// The parameter is an index into keepCases(), not the case itself.
class KeepsTheFile : public testing::TestWithParam<size_t> {};

TEST_P(KeepsTheFile, OwnerGroupModeAndAttributesStay) {
  const KeepCase& c = keepCases()[GetParam()];
  if (c.needsRoot && !dbtest::runningAsRoot()) GTEST_SKIP() << "only root gives files away";
  TempDir dir;
  const fs::path file = dir / "t.txt";
  writeBytes(file, "old\r\n");
  if (!c.prepare(file)) GTEST_SKIP() << "the file system refuses: " << std::strerror(errno);
  ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);  // after chown, which clears setgid
  // Taken after chmod, because on a file with an ACL chmod also rewrites the mask entry: 0640
  // turns the mask from rw into r. Attributes read earlier would differ from the later ones even
  // if the save kept everything.
  const struct stat before = statusOf(file);
  const auto attributes = attributesOf(file);

  db::replaceFileContents(file, "new\r\n");

  const struct stat after = statusOf(file);
  EXPECT_EQ(readBytes(file), "new\r\n");
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  // 07777 keeps the permissions with setuid, setgid and sticky, and drops the file type bits.
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(attributesOf(file), attributes);
  // No temporary file may stay behind next to the saved one.
  EXPECT_EQ(listDirectory(dir.path()), "t.txt");
}

// Test names may not contain spaces or punctuation, so only letters and digits are kept: "setgid
// 02664" becomes "setgid02664". The results must stay distinct, so two rows may not differ in
// punctuation alone.
std::string keepCaseName(const testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char ch : std::string(keepCases()[info.param].what))
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
}

// The range excludes its end, so a row added to the table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, KeepsTheFile, testing::Range<size_t>(0, keepCases().size()),
                         keepCaseName);

TEST(ReplaceFile, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  TempDir dir;
  fs::create_directory(dir / "data");
  writeBytes(dir / "data" / "real.txt", "old\r\n");
  // The target is relative to the folder of the link, not to the working directory, so the writer
  // has to resolve it from there.
  fs::create_symlink("data/real.txt", dir / "t.txt");
  db::replaceFileContents(dir / "t.txt", "new\r\n");
  EXPECT_TRUE(fs::is_symlink(dir / "t.txt"));
  EXPECT_EQ(fs::read_symlink(dir / "t.txt"), "data/real.txt");
  EXPECT_EQ(readBytes(dir / "data" / "real.txt"), "new\r\n");
  EXPECT_EQ(listDirectory(dir / "data"), "real.txt");
  EXPECT_EQ(listDirectory(dir.path()), "data t.txt");
}

TEST(ReplaceFile, ALinkToAMissingFileIsRefused) {
  TempDir dir;
  fs::create_symlink("gone.txt", dir / "t.txt");
  EXPECT_EQ(errorOf([&] { db::replaceFileContents(dir / "t.txt", "new\r\n"); }), db::kFileNotFound);
  EXPECT_TRUE(fs::is_symlink(dir / "t.txt"));
  // The save must not create gone.txt through the link either.
  EXPECT_EQ(listDirectory(dir.path()), "t.txt");
}

// What stands where the file should be, made in dir under the name t.txt.
struct NotAFileCase {
  const char* what;
  // Gets the folder and not the file name, since one case needs a second entry, the pipe behind
  // the link.
  std::function<void(const fs::path& dir)> make;
  const char* kind;  // named in the refusal
  int error = db::kNotRegularFile;
};

// bind creates the socket's entry in the file system, and closing the descriptor does not remove
// it, so the writer still finds a socket there.
void bindSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // One byte less than the array is copied into a zeroed address, so the path stays
  // NUL-terminated; a longer path would be cut off.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// Opening a named pipe normally blocks until the other end is opened, so a writer that simply
// opened it would hang this test.
TEST(WriteFile, WhatIsNoRegularFileIsRefusedWithoutWaitingAndStaysAsItWas) {
  const std::vector<NotAFileCase> cases = {
      {"a link to /dev/null",
       [](const fs::path& dir) { fs::create_symlink("/dev/null", dir / "t.txt"); },
       "character device"},
      {"a named pipe",
       [](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "t.txt").c_str(), 0644), 0); },
       "named pipe"},
      {"a link to a named pipe",
       [](const fs::path& dir) {
         ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", dir / "t.txt");
       },
       "named pipe"},
      {"a socket", [](const fs::path& dir) { bindSocket(dir / "t.txt"); }, "socket"},
      {"a folder", [](const fs::path& dir) { fs::create_directory(dir / "t.txt"); }, "directory",
       db::kFileAccess},
  };
  // The order matters: the trace text below takes index 0 for the save and 1 for the append.
  const std::function<void(const fs::path&)> operations[] = {
      [](const fs::path& file) { db::replaceFileContents(file, "new\r\n"); },
      [](const fs::path& file) { db::appendLinesToFile(file, "new\r\n"); },
  };
  for (const NotAFileCase& c : cases) {
    for (size_t operation = 0; operation < 2; ++operation) {
      SCOPED_TRACE(std::string(c.what) + (operation == 0 ? ", save" : ", append"));
      TempDir dir;
      c.make(dir.path());
      const std::string namesBefore = listDirectory(dir.path());
      const struct stat before = statusOf(dir / "t.txt");
      // Run as root, a save that followed the link and renamed a new file over its target would
      // replace the device itself, so the device is compared as well.
      const struct stat devNull = statusOf("/dev/null");
      std::string message;
      EXPECT_EQ(errorOf([&] { operations[operation](dir / "t.txt"); }, &message), c.error);
      EXPECT_NE(message.find(c.kind), std::string::npos) << message;
      EXPECT_NE(message.find("nothing was written"), std::string::npos) << message;
      const struct stat after = statusOf(dir / "t.txt");
      EXPECT_EQ(after.st_mode, before.st_mode);
      // The same inode shows that the entry was left alone, not removed and made again.
      EXPECT_EQ(after.st_ino, before.st_ino);
      const struct stat devNullAfter = statusOf("/dev/null");
      EXPECT_TRUE(S_ISCHR(devNullAfter.st_mode));
      EXPECT_EQ(devNullAfter.st_ino, devNull.st_ino);
      EXPECT_EQ(listDirectory(dir.path()), namesBefore);
    }
  }
}

// Root may open a file whatever its permission bits say, so a failing open is not enough here; the
// writer has to look at the mode itself.
TEST(WriteFile, AFileWithoutAnyWritePermissionIsRefusedForEveryoneRootToo) {
  TempDir dir;
  const fs::path file = dir / "t.txt";
  for (mode_t mode : {0444, 0400, 0000}) {
    // The trace shows the mode in decimal: 0444 appears as 292.
    SCOPED_TRACE(mode);
    writeBytes(file, "old\r\n");
    ::chmod(file.c_str(), mode);
    std::string message;
    EXPECT_EQ(errorOf([&] { db::replaceFileContents(file, "new\r\n"); }, &message),
              db::kFileAccess);
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    EXPECT_EQ(errorOf([&] { db::appendLinesToFile(file, "new\r\n"); }), db::kFileAccess);
    EXPECT_EQ(statusOf(file).st_mode & 07777, mode);
    ::chmod(file.c_str(), 0600);
    // Read only after the chmod to 0600, since an ordinary user could not read a file of mode
    // 0000. The same chmod lets the next round write the file again.
    EXPECT_EQ(readBytes(file), "old\r\n");
    EXPECT_EQ(listDirectory(dir.path()), "t.txt");
  }
}

// Renaming a new file over t.txt would give it a new inode and leave other.txt with the old bytes.
// Equal contents under both names and an unchanged inode rule that out.
TEST(ReplaceFile, AFileWithOtherHardLinksIsWrittenInPlaceForEveryName) {
  TempDir dir;
  writeBytes(dir / "t.txt", "old\r\n");
  ::chmod((dir / "t.txt").c_str(), 0640);
  fs::create_hard_link(dir / "t.txt", dir / "other.txt");
  const struct stat before = statusOf(dir / "t.txt");
  const std::string bigger(300000, 'n');  // more than one block of the copy
  db::replaceFileContents(dir / "t.txt", bigger);
  EXPECT_EQ(readBytes(dir / "t.txt"), bigger);
  EXPECT_EQ(readBytes(dir / "other.txt"), bigger);
  EXPECT_EQ(statusOf(dir / "t.txt").st_ino, before.st_ino);
  EXPECT_EQ(statusOf(dir / "t.txt").st_mode & 07777, 0640u);
  // Going from 300000 bytes to 7 leaves a tail of the old text unless the file is truncated.
  db::replaceFileContents(dir / "other.txt", "short\r\n");  // the file also shrinks
  EXPECT_EQ(readBytes(dir / "t.txt"), "short\r\n");
  EXPECT_EQ(listDirectory(dir.path()), "other.txt t.txt");  // the copy of the old bytes is gone
}

TEST(ReplaceFile, AFailedInPlaceWritePutsTheOldBytesBack) {
  TempDir dir;
  const std::string old(3000, 'o');
  writeBytes(dir / "t.txt", old);
  fs::create_hard_link(dir / "t.txt", dir / "other.txt");
  std::string message;
  {
    // The 3000 old bytes fit under 8192, so the copy succeeds, while the 20000 new bytes fail
    // partway through, when the shared file is already being overwritten.
    dbtest::FileSizeLimit limit(8192);  // room for the copy, not for the new bytes
    EXPECT_EQ(
        errorOf([&] { db::replaceFileContents(dir / "t.txt", std::string(20000, 'n')); }, &message),
        db::kDiskFull);
  }
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_NE(message.find("the old file is unchanged"), std::string::npos) << message;
  // Read through the other name, to show that the old bytes went back into the shared file.
  EXPECT_EQ(readBytes(dir / "other.txt"), old);
  EXPECT_EQ(listDirectory(dir.path()), "other.txt t.txt");
}

TEST(ReplaceFile, ACopyLeftByAnEarlierInPlaceSaveIsNeverOverwritten) {
  TempDir dir;
  writeBytes(dir / "t.txt", "torn\r\n");
  fs::create_hard_link(dir / "t.txt", dir / "other.txt");
  // Stands for a save that was interrupted: the file is torn and the copy may hold the last good
  // bytes. The writer must refuse before it touches either, and name the copy so that the user can
  // find it.
  writeBytes(db::saveBackupOf(dir / "t.txt"), "the only old bytes\r\n");
  std::string message;
  EXPECT_EQ(errorOf([&] { db::replaceFileContents(dir / "t.txt", "new\r\n"); }, &message),
            db::kSaveBackupLeft);
  EXPECT_NE(message.find(db::saveBackupOf(dir / "t.txt").string()), std::string::npos) << message;
  EXPECT_EQ(readBytes(dir / "t.txt"), "torn\r\n");
  EXPECT_EQ(readBytes(db::saveBackupOf(dir / "t.txt")), "the only old bytes\r\n");
}

// Another open file description holds flock(LOCK_EX) on the file, as another
// process would, and lets go after release, or only once the writer gave up.
struct LockCase {
  const char* what;
  // Empty means that the lock is held until the write has returned.
  std::optional<std::chrono::milliseconds> release;
  int error;  // of the write
};

TEST(WriteFile, AnotherProgramsLockIsWaitedForThenRespected) {
  using namespace std::chrono_literals;
  const LockCase cases[] = {
      {"let go soon", 300ms, 0},
      {"kept", std::nullopt, db::kFileLocked},
  };
  for (const LockCase& c : cases) {
    for (bool save : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (save ? ", save" : ", append"));
      TempDir dir;
      const fs::path file = dir / "t.txt";
      writeBytes(file, "old\r\n");
      // flock belongs to the open file description, so this lock also blocks a writer in the same
      // process that opens the file itself. A read-only descriptor is enough for an exclusive
      // lock.
      const int holder = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(holder, LOCK_EX), 0);
      std::thread letGo;
      if (c.release)
        letGo = std::thread([&] {
          // Closing the one descriptor of this description releases the lock while the writer is
          // still waiting.
          std::this_thread::sleep_for(*c.release);
          ::close(holder);
        });
      const auto start = std::chrono::steady_clock::now();
      std::string message;
      const int error = errorOf(
          [&] {
            if (save)
              db::replaceFileContents(file, "new\r\n");
            else
              db::appendLinesToFile(file, "new\r\n");
          },
          &message);
      const auto waited = std::chrono::steady_clock::now() - start;
      // A joinable thread has closed the descriptor itself; otherwise it is closed here, so each
      // path closes it exactly once.
      if (letGo.joinable())
        letGo.join();
      else
        ::close(holder);
      EXPECT_EQ(error, c.error) << message;
      if (c.error != 0) {
        // The writer may not give up before its patience has run out.
        EXPECT_GE(waited, db::kLockPatience);
        EXPECT_NE(message.find("locked by another program"), std::string::npos) << message;
        EXPECT_EQ(readBytes(file), "old\r\n");
      } else {
        EXPECT_GE(waited, *c.release);
        // The append keeps the old line and adds to it, while the save replaces it.
        EXPECT_EQ(readBytes(file), save ? "new\r\n" : "old\r\nnew\r\n");
      }
      EXPECT_EQ(listDirectory(dir.path()), "t.txt");
    }
  }
}

}  // namespace
