// The file writers' promise rests on the disk: once a write returns, a power cut
// keeps what it wrote, whether it made the file, appended to it, replaced it or
// wrote into it in place; before that, a cut keeps the old bytes whole.
#include <gtest/gtest.h>

#include <functional>

#include "db/file_writer.h"
#include "forgetful_mount.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using power::ForgetfulMount;

struct Writer {
  const char* name;
  const char* old;  // the file's bytes before, or nullptr: no file
  std::function<void(const fs::path& file)> write;
  const char* written;  // the file's bytes after
};

TEST(WritersOnDisk, AWriteThatReturnedSurvivesACut) {
  POWER_SKIP_WITHOUT_FUSE();
  const Writer writers[] = {
      {"an append that makes the file", nullptr,
       [](const fs::path& f) { db::appendLinesToFile(f, "a\r\n"); }, "a\r\n"},
      {"an append", "a\r\n", [](const fs::path& f) { db::appendLinesToFile(f, "b\r\n"); },
       "a\r\nb\r\n"},
      {"a replacement that makes the file", nullptr,
       [](const fs::path& f) { db::replaceFileContents(f, "new\r\n"); }, "new\r\n"},
      {"a replacement", "old\r\n", [](const fs::path& f) { db::replaceFileContents(f, "new\r\n"); },
       "new\r\n"},
      {"a save in place (a second name)", "old\r\n",
       [](const fs::path& f) {
         fs::create_hard_link(f, f.parent_path() / "second");
         db::replaceFileContents(f, "new\r\n");
       },
       "new\r\n"},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    testsupport::TempDir dir;
    fs::create_directories(dir / "backing" / "data");
    fs::create_directory(dir / "mnt");
    // The old file is on the disk before the mount.
    if (w.old) testsupport::writeBytes(dir / "backing" / "data" / "file.txt", w.old);
    {
      ForgetfulMount mount(dir / "backing", dir / "mnt");
      w.write(mount / "data/file.txt");
      mount.cut();
    }
    const fs::path left = dir / "backing" / "data" / "file.txt";
    ASSERT_TRUE(fs::exists(left)) << "the file is gone after the cut";
    EXPECT_EQ(testsupport::readBytes(left), w.written);
    EXPECT_FALSE(fs::exists(dir / "backing" / "data" / "file.txt.save-backup"));
  }
}

}  // namespace
