// Writing files: all or nothing, old bytes kept on every failure, permissions kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "db/error_number.h"
#include "db/file_identity.h"
#include "db/file_writer.h"
#include "db/identify_file.h"
#include "db_test_support.h"

namespace {

using db::FileError;
using dbtest::errorOf;
using dbtest::listDirectory;
using dbtest::readBytes;
using dbtest::TempDir;
using dbtest::writeBytes;

mode_t modeOf(const std::filesystem::path& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100640 becomes
  // 0640.
  return status.st_mode & 07777;
}

TEST(ReplaceFile, KeepsThePermissionBits) {
  TempDir dir;
  // Each mode lets the owner write, so the next round can write the old text again. The mode is
  // set with chmod because, unlike the mode given when a file is created, it isn't narrowed by the
  // umask.
  for (mode_t mode : {0600, 0640, 0664, 0755}) {
    SCOPED_TRACE(mode);
    writeBytes(dir / "t.txt", "old\r\n");
    ::chmod((dir / "t.txt").c_str(), mode);
    db::replaceFileContents(dir / "t.txt", "new\r\n");
    EXPECT_EQ(readBytes(dir / "t.txt"), "new\r\n");
    EXPECT_EQ(modeOf(dir / "t.txt"), mode);
  }
  // After four replacements the folder holds one name, so none of them left a temporary file.
  EXPECT_EQ(listDirectory(dir.path()), "t.txt");
}

TEST(ReplaceFile, CreatesAMissingFile) {
  TempDir dir;
  db::replaceFileContents(dir / "new.txt", "a\r\n");
  EXPECT_EQ(readBytes(dir / "new.txt"), "a\r\n");
}

TEST(ReplaceFile, ADirectoryInThePlaceOfTheFileIsRefused) {
  TempDir dir;
  std::filesystem::create_directory(dir / "t.txt");
  // With a file inside, the test would notice if the folder were emptied or swapped for a file.
  writeBytes(dir / "t.txt" / "inside", "keep");
  std::string message;
  EXPECT_EQ(errorOf([&] { db::replaceFileContents(dir / "t.txt", "x"); }, &message),
            db::kFileAccess);
  EXPECT_NE(message.find("t.txt"), std::string::npos) << message;
  EXPECT_EQ(readBytes(dir / "t.txt" / "inside"), "keep");
  EXPECT_EQ(listDirectory(dir.path()), "t.txt");
}

TEST(ReplaceFile, AWriteThatRunsOutOfRoomLeavesTheOldBytes) {
  TempDir dir;
  const std::string old = "old,青いモチモチ\r\n";
  writeBytes(dir / "t.txt", old);
  std::string message;
  {
    // The limit stands in for a full disk: 100000 bytes can't fit under 4096, so the write fails
    // part way. It is confined to this block, and the checks after it run without it.
    dbtest::FileSizeLimit limit(4096);
    EXPECT_EQ(errorOf([&] { db::replaceFileContents(dir / "t.txt", std::string(100000, 'x')); },
                      &message),
              db::kDiskFull);
  }
  EXPECT_NE(message.find("t.txt"), std::string::npos) << message;
  EXPECT_EQ(readBytes(dir / "t.txt"), old);
  EXPECT_EQ(listDirectory(dir.path()), "t.txt");  // no temporary file left behind
}

// Nobody may write a read-only file: the writer refuses it to root too.
TEST(ReplaceFile, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  writeBytes(dir / "t.txt", "old\r\n");
  ::chmod((dir / "t.txt").c_str(), 0444);
  EXPECT_EQ(errorOf([&] { db::replaceFileContents(dir / "t.txt", "new\r\n"); }), db::kFileAccess);
  EXPECT_EQ(readBytes(dir / "t.txt"), "old\r\n");
  EXPECT_EQ(listDirectory(dir.path()), "t.txt");
}

TEST(ReplaceFile, AReadOnlyFileOrFolderIsNotReplaced) {
  // Root passes the kernel's permission checks, so the read-only folder further down would not
  // stop it. The temporary folder is made inside the callback so that it belongs to the
  // unprivileged user, who may then change its mode.
  dbtest::asUnprivilegedUser([] {
    TempDir dir;
    writeBytes(dir / "t.txt", "old\r\n");
    ::chmod((dir / "t.txt").c_str(), 0444);
    EXPECT_EQ(errorOf([&] { db::replaceFileContents(dir / "t.txt", "new\r\n"); }), db::kFileAccess);
    EXPECT_EQ(readBytes(dir / "t.txt"), "old\r\n");

    ::chmod((dir / "t.txt").c_str(), 0644);
    ::chmod(dir.path().c_str(), 0555);
    // The file is writable again by now, so this refusal comes from the folder, in which a mode of
    // 0555 lets no entry be created or renamed.
    EXPECT_EQ(errorOf([&] { db::replaceFileContents(dir / "t.txt", "new\r\n"); }), db::kFileAccess);
    ::chmod(dir.path().c_str(), 0755);
    // The folder was made writable again just before this, since removing the file from it at
    // cleanup needs write permission on the folder.
    EXPECT_EQ(readBytes(dir / "t.txt"), "old\r\n");
    EXPECT_EQ(listDirectory(dir.path()), "t.txt");
  });
}

TEST(AppendLines, AShortWriteIsCutBackToTheOldLength) {
  TempDir dir;
  const std::string old(3000, 'h');
  writeBytes(dir / "t.txt", old + "\r\n");
  std::string message;
  {
    // Room for part of the new line only: the write stops part way.
    dbtest::FileSizeLimit limit(4096);
    // The file holds 3002 bytes, which leaves room for 1094 of the 5000 under the limit. Those
    // must be taken off again, or the file would end in a broken line.
    EXPECT_EQ(
        errorOf([&] { db::appendLinesToFile(dir / "t.txt", std::string(5000, 'x')); }, &message),
        db::kDiskFull);
  }
  EXPECT_NE(message.find("back at its old length"), std::string::npos) << message;
  EXPECT_EQ(readBytes(dir / "t.txt"), old + "\r\n");
}

TEST(AppendLines, ADirectoryOrAMissingFolderIsRefused) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(errorOf([&] { db::appendLinesToFile(dir / "folder", "x\r\n"); }), db::kFileAccess);
  // A missing folder counts as an access failure here, not as a file not found, and the listing
  // below shows that the append doesn't create it.
  EXPECT_EQ(errorOf([&] { db::appendLinesToFile(dir / "none" / "t.txt", "x\r\n"); }),
            db::kFileAccess);
  EXPECT_EQ(listDirectory(dir.path()), "folder");
}

// Root too: nobody may write a read-only file.
TEST(AppendLines, AReadOnlyFileIsNotChanged) {
  TempDir dir;
  writeBytes(dir / "t.txt", "old\r\n");
  ::chmod((dir / "t.txt").c_str(), 0444);
  EXPECT_EQ(errorOf([&] { db::appendLinesToFile(dir / "t.txt", "x\r\n"); }), db::kFileAccess);
  EXPECT_EQ(readBytes(dir / "t.txt"), "old\r\n");
}

// As a user who may not read the file: the writer opens it for writing only.
TEST(AppendLines, AWriteOnlyFileStillAppends) {
  dbtest::asUnprivilegedUser([] {
    TempDir dir;
    writeBytes(dir / "t.txt", "old\r\n");
    ::chmod((dir / "t.txt").c_str(), 0200);
    // errorOf gives 0 when nothing was thrown. No known identity is passed, so the append has no
    // old content to compare and can do without read permission.
    EXPECT_EQ(errorOf([&] { db::appendLinesToFile(dir / "t.txt", "x\r\n"); }), 0);
    ::chmod((dir / "t.txt").c_str(), 0600);
    // The owner's read permission had to be restored first, or the test itself could not open the
    // file.
    EXPECT_EQ(readBytes(dir / "t.txt"), "old\r\nx\r\n");
  });
}

// The append tells whether the file was, under its lock, exactly the one the caller
// knew, and then the identity of the file after it, as a fresh reading gives it.
TEST(AppendLines, TellsWhetherTheFileWasTheKnownOne) {
  // The function meanwhile plays the other program: it runs after the identity is taken and before
  // the append. lineEndAdded tells whether the append had to close an open last line first, as
  // with "a,b", so that the new line doesn't run on from it.
  struct Case {
    const char* what;
    std::string old;
    std::function<void(const std::filesystem::path&)> meanwhile;
    bool wasKnown, lineEndAdded;
  };
  const auto nothing = [](const std::filesystem::path&) {};
  const std::vector<Case> cases = {
      {"untouched", "a,b\r\n", nothing, true, false},
      {"untouched, last line open", "a,b", nothing, true, true},
      {"another program appended", "a,b\r\n",
       [](const std::filesystem::path& file) { writeBytes(file, "a,b\r\nc,d\r\n"); }, false, false},
      {"another program rewrote a byte, same size and time", "a,b\r\n",
       [](const std::filesystem::path& file) {
         struct stat before {};
         ::stat(file.c_str(), &before);
         // Both texts are five bytes long and the old times are restored after the write, so only
         // the content hash can show that the file is no longer the known one.
         writeBytes(file, "a,c\r\n");
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ::utimensat(AT_FDCWD, file.c_str(), times, 0);
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeBytes(dir / "t.txt", c.old);
    // This must be taken before meanwhile runs; taken later, it would already describe the changed
    // file and every case would look untouched.
    const db::FileIdentity known = db::identifyFile(dir / "t.txt");
    c.meanwhile(dir / "t.txt");
    const db::AppendedFile appended = db::appendLinesToFile(dir / "t.txt", "x\r\n", &known);
    EXPECT_EQ(appended.wasKnown, c.wasKnown);
    EXPECT_EQ(appended.lineEndAdded, c.lineEndAdded);
    // The returned identity is checked only where the file was the known one; for a file changed
    // in between, this test expects nothing of it.
    if (c.wasKnown) {
      EXPECT_EQ(appended.identity, db::identifyFile(dir / "t.txt"));
    }
  }
}

}  // namespace
