// The forgetful file system itself: after a cut the backing folder holds what was
// synced and nothing else, as a disk after a power loss; after a clean unmount it
// holds everything; a rule cuts right after the operation it counts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <thread>

#include "forgetful_mount.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using power::ForgetfulMount;
using testsupport::readBytes;
using testsupport::writeBytes;

// Throws rather than returning -1, so a failed open ends the test instead of passing a bad
// descriptor on. The mode 0644 matters only when O_CREAT makes the file.
int openFile(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  return fd;
}

// Replaces the file's contents; with sync set, its bytes reach the disk before the return. The
// fsync covers the file alone: the name of a newly made file needs syncFolder on its parent as
// well. The checks are EXPECT, not ASSERT, so the descriptor is closed even after a failure.
void writeAt(const fs::path& path, const std::string& bytes, bool sync) {
  const int fd = openFile(path, O_WRONLY | O_CREAT | O_TRUNC);
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  if (sync) {
    EXPECT_EQ(::fsync(fd), 0);
  }
  ::close(fd);
}

// Makes the names in the folder durable: files created, renamed or removed there since its last
// sync. The bytes of those files are not part of it. A folder can be opened only for reading,
// which is enough for fsync.
void syncFolder(const fs::path& folder) {
  const int fd = openFile(folder, O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(::fsync(fd), 0);
  ::close(fd);
}

// The backing folder's files and their bytes, after the mount ended.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
  // Keys are paths relative to the folder, such as "sub/in.txt". Only regular files are listed, so
  // an empty folder leaves no trace in the map, while one file too many fails a comparison just as
  // a missing one does.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = readBytes(entry.path());
  return files;
}

struct Case {
  const char* name;
  std::function<void(const fs::path& root)> act;  // on the mount; old.txt holds "old"
  std::map<std::string, std::string> afterCut;
};

// Each case gets a fresh backing folder and mount, so no case sees what another left.
TEST(ForgetfulFileSystem, ACutKeepsWhatWasSyncedAndNothingElse) {
  POWER_SKIP_WITHOUT_FUSE();
  const Case cases[] = {
      {"a write not synced is gone",
       [](const fs::path& r) { writeAt(r / "old.txt", "new", false); },
       {{"old.txt", "old"}}},
      {"a synced write stays",
       [](const fs::path& r) { writeAt(r / "old.txt", "new", true); },
       {{"old.txt", "new"}}},
      {"fdatasync is a sync too",
       [](const fs::path& r) {
         // Opened without O_TRUNC: the three bytes are overwritten in place and the size never
         // changes.
         const int fd = openFile(r / "old.txt", O_WRONLY);
         EXPECT_EQ(::pwrite(fd, "NEW", 3, 0), 3);
         EXPECT_EQ(::fdatasync(fd), 0);
         EXPECT_EQ(::pwrite(fd, "x", 1, 0), 1);  // after the sync: gone
         ::close(fd);
       },
       {{"old.txt", "NEW"}}},
      {"a synced new file without a folder sync is gone",
       [](const fs::path& r) { writeAt(r / "made.txt", "made", true); },
       {{"old.txt", "old"}}},
      {"a new file synced, then its folder, stays",
       [](const fs::path& r) {
         // Both syncs are needed: the first stores the bytes, the second the name that leads to
         // them.
         writeAt(r / "made.txt", "made", true);
         syncFolder(r);
       },
       {{"made.txt", "made"}, {"old.txt", "old"}}},
      {"a folder synced before the file's bytes holds the name, empty",
       [](const fs::path& r) {
         // The folder's sync stores the name while the bytes are still only in memory, so the file
         // comes back with no contents.
         writeAt(r / "made.txt", "made", false);
         syncFolder(r);
       },
       {{"made.txt", ""}, {"old.txt", "old"}}},
      {"a rename without a folder sync is undone",
       [](const fs::path& r) {
         // The file and its name are made durable first, so that undoing the rename has a made.txt
         // to bring back beside the old old.txt.
         writeAt(r / "made.txt", "made", true);
         syncFolder(r);
         fs::rename(r / "made.txt", r / "old.txt");
       },
       {{"made.txt", "made"}, {"old.txt", "old"}}},
      {"a rename with a folder sync stays",
       [](const fs::path& r) {
         writeAt(r / "made.txt", "made", true);
         fs::rename(r / "made.txt", r / "old.txt");
         // One folder sync after the rename is enough: it stores the final names, and made.txt
         // never reaches the disk as a name.
         syncFolder(r);
       },
       {{"old.txt", "made"}}},
      {"an unlink without a folder sync is undone",
       [](const fs::path& r) { fs::remove(r / "old.txt"); },
       {{"old.txt", "old"}}},
      {"a link without a folder sync is undone",
       [](const fs::path& r) { fs::create_hard_link(r / "old.txt", r / "other.txt"); },
       {{"old.txt", "old"}}},
      {"a new folder's files need the folder's own name synced",
       [](const fs::path& r) {
         fs::create_directory(r / "sub");
         writeAt(r / "sub" / "in.txt", "in", true);
         // This stores the name in.txt within sub, but the name sub belongs to the root folder,
         // which is never synced; the synced file therefore cannot be reached after the cut.
         syncFolder(r / "sub");
       },
       {{"old.txt", "old"}}},
      {"a truncate not synced is undone",
       [](const fs::path& r) { fs::resize_file(r / "old.txt", 1); },
       {{"old.txt", "old"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    fs::create_directory(dir / "backing");
    fs::create_directory(dir / "mnt");
    // Written straight into the backing folder before the mount, so it counts as already on the
    // disk.
    writeBytes(dir / "backing" / "old.txt", "old");
    {
      ForgetfulMount mount(dir / "backing", dir / "mnt");
      // The page cache serves what was written, synced or not.
      c.act(mount.root());
      // The cut must come before the block ends: the destructor of a mount still running unmounts
      // cleanly, which would keep the unsynced writes too.
      mount.cut();
    }
    EXPECT_EQ(filesIn(dir / "backing"), c.afterCut);
  }
}

TEST(ForgetfulFileSystem, ACleanUnmountKeepsEverything) {
  POWER_SKIP_WITHOUT_FUSE();
  testsupport::TempDir dir;
  fs::create_directory(dir / "backing");
  fs::create_directory(dir / "mnt");
  writeBytes(dir / "backing" / "old.txt", "old");
  {
    ForgetfulMount mount(dir / "backing", dir / "mnt");
    // Nothing in this test is synced, so whatever the backing folder holds afterwards is there
    // because of the unmount.
    writeAt(mount / "old.txt", "new", false);
    fs::create_directory(mount / "sub");
    writeAt(mount / "sub/in.txt", "in", false);
    fs::create_hard_link(mount / "sub/in.txt", mount / "twin.txt");
    EXPECT_EQ(fs::hard_link_count(mount / "twin.txt"), 2u);
    EXPECT_EQ(readBytes(mount / "old.txt"), "new");
    mount.unmount();
  }
  EXPECT_EQ(filesIn(dir / "backing"),
            (std::map<std::string, std::string>{
                {"old.txt", "new"}, {"sub/in.txt", "in"}, {"twin.txt", "in"}}));
  // Equal bytes would also fit a copy; the count of 2 shows that both names still share one file
  // in the backing folder.
  EXPECT_EQ(fs::hard_link_count(dir / "backing" / "twin.txt"), 2u);
}

TEST(ForgetfulFileSystem, ARuleCutsRightAfterTheOperationItCounts) {
  POWER_SKIP_WITHOUT_FUSE();
  struct RuleCase {
    const char* rule;
    const char* kept;  // old.txt after the three synced writes "1", "2", "3"
  };
  // A rule reads kind:path pattern:count. With "write:/old.txt:3" the syncs of "1" and "2" are
  // done when the third write triggers the cut, so "2" stays. The last rule matches no operation,
  // so the loop runs to its end and "3" stays.
  const RuleCase rules[] = {
      {"sync:/old.txt:1", "1"},
      {"sync:/old*:2", "2"},
      {"write:/old.txt:3", "2"},  // the third write happened, its sync never came
      {"write:/other.txt:1", "3"},
  };
  for (const RuleCase& r : rules) {
    SCOPED_TRACE(r.rule);
    testsupport::TempDir dir;
    fs::create_directory(dir / "backing");
    fs::create_directory(dir / "mnt");
    // "0" differs from all three writes, so a cut before the first sync took effect would show.
    writeBytes(dir / "backing" / "old.txt", "0");
    ForgetfulMount mount(dir / "backing", dir / "mnt", {"--cut-after", r.rule});
    const int fd = openFile(mount / "old.txt", O_WRONLY);
    int failures = 0;
    for (const char* bytes : {"1", "2", "3"})
      if (::pwrite(fd, bytes, 1, 0) != 1 || ::fsync(fd) != 0) ++failures;
    ::close(fd);
    // "3" is the last write and its sync, so it stays only where no rule cut the power.
    const bool byRule = std::string(r.kept) != "3";
    EXPECT_EQ(failures > 0, byRule);  // after a cut nothing works
    // Needed even after a rule has cut: it returns once the backing folder is settled, and
    // cutByRule can answer only after the end.
    mount.cut();
    EXPECT_EQ(mount.cutByRule(), byRule);
    EXPECT_EQ(readBytes(dir / "backing" / "old.txt"), r.kept);
  }
}

TEST(ForgetfulFileSystem, ASlowSyncCutMeanwhileIsLost) {
  POWER_SKIP_WITHOUT_FUSE();
  testsupport::TempDir dir;
  fs::create_directory(dir / "backing");
  fs::create_directory(dir / "mnt");
  writeBytes(dir / "backing" / "old.txt", "old");
  ForgetfulMount mount(dir / "backing", dir / "mnt", {"--slow-sync", "/old.txt:60000"});
  const int fd = openFile(mount / "old.txt", O_WRONLY);
  // ASSERT leaves the test at once, so it has to stand before the thread starts: destroying a
  // thread not yet joined ends the whole program.
  ASSERT_EQ(::pwrite(fd, "new", 3, 0), 3);
  // fsync blocks its caller while the sync is held back, so it runs on a thread of its own. Its
  // result is not checked, since the cut comes in the middle of it.
  std::thread syncing([fd] { ::fsync(fd); });
  // The log shows a "waiting" entry once the slow sync has arrived. Cutting earlier could beat the
  // fsync to it, and the test would then only show that an unsynced write is lost.
  const auto waiting = [&mount] {
    for (const power::Operation& o : mount.log())
      if (o.kind == "waiting" && o.path == "/old.txt") return true;
    return false;
  };
  while (!waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  mount.cut();
  // Joined before the close, because the thread still uses the descriptor.
  syncing.join();
  ::close(fd);
  EXPECT_EQ(readBytes(dir / "backing" / "old.txt"), "old");
  const std::vector<power::Operation> log = mount.log();
  // The two entries are the write and the "waiting"; a sync that took effect would add a third.
  EXPECT_TRUE(power::operationsOn(log, "/old.txt").size() == 2 && log.back().kind == "waiting")
      << "the sync took effect";
}

TEST(ForgetfulFileSystem, TheLogNamesEachOperationAndItsMoment) {
  POWER_SKIP_WITHOUT_FUSE();
  testsupport::TempDir dir;
  fs::create_directory(dir / "backing");
  fs::create_directory(dir / "mnt");
  ForgetfulMount mount(dir / "backing", dir / "mnt");
  // The digits in the name are there for the pattern that cutAfterOperation makes further down.
  writeAt(mount / "a-12.txt", "a", true);
  fs::rename(mount / "a-12.txt", mount / "b.txt");
  syncFolder(mount.root());
  mount.unmount();
  std::vector<std::string> lines;
  // An operation without a second path leaves "to" empty, hence the trailing space in most
  // expected lines.
  for (const power::Operation& o : mount.log()) lines.push_back(o.kind + " " + o.path + " " + o.to);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"create /a-12.txt ", "write /a-12.txt ", "sync /a-12.txt ",
                                      "rename /a-12.txt /b.txt", "sync / "}));
  // Indexes count from 0, so 2 is the sync of /a-12.txt. Its digits become "*", and it is the
  // first sync on such a path.
  EXPECT_EQ(power::cutAfterOperation(mount.log(), 2), "sync:/a-*.txt:1");
  // Index 4 is the second sync in the log but the first on "/", so the count is 1: syncs of other
  // paths are not counted.
  EXPECT_EQ(power::cutAfterOperation(mount.log(), 4), "sync:/:1");
}

}  // namespace
