// One database's journal in its folder: found and read whole, or told unreadable
// with the reason; set aside under a name of its own each time; the changes a
// restore could not place kept beside it in a new file each time, the user's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "journal/journal_store.h"
#include "journal_test_support.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using journaltest::header;
using journaltest::journalBytes;
using journaltest::update;

// Runs a JournalStore against real files in a temporary directory that each fixture makes for
// itself. The fixture writes the database but leaves the journal folder unmade, so a test decides
// through writeJournal whether a journal is there and which database path its header names. The
// tests then call find, setAside and keepBeside and check both what these return and what lies on
// disk afterwards.
struct StoreFixture {
  // Declared first, since the paths below are built from it and the store from those.
  testsupport::TempDir dir;
  fs::path database = dir / "data" / "skill_npc_db.txt";
  fs::path folder = dir / "state" / "journals";
  journal::JournalStore store{folder, database};
  StoreFixture() {
    fs::create_directories(database.parent_path());
    testsupport::writeBytes(database, "header\r\n");
  }
  fs::path journalFile() const { return folder / store.fileName(); }
  void writeJournal(const std::string& databasePath) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    testsupport::writeBytes(journalFile(),
                            journalBytes(header(databasePath), {update(2, "a", "b", 10)}));
  }
};

TEST(JournalStore, FindsTheJournalOfItsDatabaseAndTellsWhyAnotherDoesNotRead) {
  {
    StoreFixture f;
    EXPECT_FALSE(f.store.find()) << "no folder, no journal";
    EXPECT_FALSE(fs::exists(f.folder)) << "looking makes no folder";
  }
  {
    StoreFixture f;
    f.writeJournal(f.store.databasePath());
    const auto found = f.store.find();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->reading.readable) << found->reading.rejection;
    EXPECT_EQ(found->reading.entries, std::vector<journal::JournalEntry>{update(2, "a", "b", 10)});
    EXPECT_TRUE(found->file.valid());
  }
  {
    StoreFixture f;
    // The file bears the name this store looks for, but its header names another database path, so
    // find still returns a value and the refusal shows in its reading.
    f.writeJournal("/elsewhere/skill_npc_db.txt");
    const auto found = f.store.find();
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->reading.readable);
    EXPECT_NE(found->reading.rejection.find("別のデータベース"), std::string::npos);
  }
  {
    journal::JournalStore none({}, "skill_npc_db.txt");
    EXPECT_FALSE(none.keepsJournals());
    EXPECT_FALSE(none.find());
  }
}

TEST(JournalStore, SetsAsideAndKeepsBesideUnderNewNames) {
  StoreFixture f;
  f.writeJournal(f.store.databasePath());
  const fs::path first = f.store.setAside("why");
  // The journal is written again under the same name and set aside for the same reason, so only a
  // name made new each time keeps the first copy.
  f.writeJournal(f.store.databasePath());
  const fs::path second = f.store.setAside("why");
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  EXPECT_FALSE(fs::exists(f.journalFile()));
  EXPECT_EQ(first.parent_path(), f.folder);

  const fs::path kept = f.store.keepBeside("ページ 3\n");
  const fs::path keptAgain = f.store.keepBeside("ページ 4\n");
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(kept, keptAgain);
  EXPECT_EQ(testsupport::readBytes(kept), "ページ 3\n");
  EXPECT_EQ(testsupport::readBytes(keptAgain), "ページ 4\n");
  struct stat status {};
  ASSERT_EQ(::stat(kept.c_str(), &status), 0);
  // The mask leaves the permission bits; 0600 is read and write for the owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  fs::remove_all(f.folder);
  EXPECT_TRUE(f.store.keepBeside("x").empty()) << "no folder to keep it in";
}

}  // namespace
