// The writer: nothing on disk until the first entry, every entry in the file when
// append returns, a clear back to nothing (or to the journal kept from before),
// and a size that follows the number of entries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "journal/journal_folder.h"
#include "journal/journal_writer.h"
#include "journal_test_support.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using journaltest::header;
using journaltest::update;

journal::JournalReading readBack(const fs::path& file) {
  return journal::readJournal(testsupport::readBytes(file));
}

struct WriterFixture {
  testsupport::TempDir dir;
  fs::path folder = dir / "journals";
  fs::path file = folder / "j.journal";
  std::unique_ptr<journal::JournalWriter> open(db::UniqueFd existing = {}, uint64_t kept = 0,
                                               bool removeOnClear = false) {
    auto writer = std::make_unique<journal::JournalWriter>(journal::openJournalFolder(folder, true),
                                                           "j.journal", std::move(existing), kept,
                                                           removeOnClear);
    writer->setHeader(header());
    return writer;
  }
};

TEST(JournalWriter, EachEntryIsInTheFileWhenAppendReturns) {
  WriterFixture f;
  auto writer = f.open();
  EXPECT_FALSE(fs::exists(f.file));  // nothing before the first entry
  std::vector<journal::JournalEntry> made;
  for (int i = 0; i < 3; ++i) {
    made.push_back(update(2 + i, "a", "b" + std::to_string(i)));
    writer->append(made.back());
    // Read by another descriptor at once, before any sync: the kill -9 case.
    const auto reading = readBack(f.file);
    ASSERT_TRUE(reading.readable);
    EXPECT_EQ(reading.entries, made);
    EXPECT_EQ(reading.header, header());
  }
  struct stat status {};
  ASSERT_EQ(::stat(f.file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  writer->syncNow();
  writer.reset();  // ending keeps the journal
  EXPECT_EQ(readBack(f.file).entries, made);
}

TEST(JournalWriter, SizeFollowsTheUpdatesNotTheFile) {
  WriterFixture f;
  auto writer = f.open();
  writer->append(update(2, "a", "b"));
  const auto one = fs::file_size(f.file);
  for (int i = 0; i < 99; ++i) writer->append(update(900'000 + i, "a", "b"));
  const auto hundred = fs::file_size(f.file);
  const auto entry = journal::encodeEntry(update(2, "a", "b")).size();
  EXPECT_LE(hundred - one, 99 * (entry + 8));
}

// The writer never makes a journal that the next start would refuse: it stops
// before the largest journal, and refuses an entry past the largest entry.
TEST(JournalWriter, NeverWritesWhatTheReaderWouldRefuse) {
  WriterFixture f;
  auto writer = f.open();
  auto big = update(2, "a", "b");
  big.values.rate = std::string(journal::kLargestEntry, 'x');
  EXPECT_THROW(writer->append(big), journal::JournalProblem);
  big.values.rate.resize(journal::kLargestEntry - 1000);
  size_t written = 0;
  try {
    for (;; ++written) writer->append(big);
  } catch (const journal::JournalProblem&) {
  }
  EXPECT_GT(written, 0u);
  EXPECT_LE(fs::file_size(f.file), journal::kLargestJournal);
  const auto reading = readBack(f.file);
  EXPECT_TRUE(reading.readable) << reading.rejection;
  EXPECT_EQ(reading.entries.size(), written);
}

TEST(JournalWriter, AClearRemovesTheJournalAndTheNextEntryBeginsAnew) {
  WriterFixture f;
  auto writer = f.open();
  writer->append(update(2, "a", "b"));
  writer->clear();
  EXPECT_FALSE(fs::exists(f.file));
  auto later = header();
  later.identity.size = 999;
  writer->setHeader(later);
  writer->append(update(3, "c", "d"));
  const auto reading = readBack(f.file);
  EXPECT_EQ(reading.header, later);
  EXPECT_EQ(reading.entries, std::vector{update(3, "c", "d")});
}

// A journal kept from an earlier start (Escape at the question): a torn entry is cut
// before the next one, and a clear goes back to the kept entries, not to nothing.
// A journal gone on with grows after its last whole entry; a clear goes back to
// it when it is kept for a later start, and removes it all when its changes are
// this session's own (restored into the document).
TEST(JournalWriter, AJournalGoneOnWithGrowsAfterItsLastWholeEntryAndClearsAsItsOwnerSays) {
  for (const bool removeOnClear : {false, true}) {
    SCOPED_TRACE(removeOnClear ? "taken over" : "kept");
    WriterFixture f;
    fs::create_directories(f.folder);
    const std::string kept = journaltest::journalBytes(header(), {update(2, "a", "b")});
    testsupport::writeBytes(f.file, kept + "torn");
    auto writer = f.open(journal::openJournalFile(journal::openJournalFolder(f.folder, false).get(),
                                                  "j.journal", false),
                         kept.size(), removeOnClear);
    writer->append(update(4, "c", "d"));
    auto reading = readBack(f.file);
    ASSERT_TRUE(reading.readable) << reading.rejection;
    EXPECT_EQ(reading.entries, (std::vector{update(2, "a", "b"), update(4, "c", "d")}));
    EXPECT_FALSE(reading.tornTail);
    writer->clear();
    if (removeOnClear) {
      EXPECT_FALSE(fs::exists(f.file));
      writer->append(update(5, "e", "f"));  // begins anew
      EXPECT_EQ(readBack(f.file).entries, std::vector{update(5, "e", "f")});
    } else {
      EXPECT_EQ(testsupport::readBytes(f.file), kept);
    }
  }
}

TEST(JournalWriter, ARewriteHoldsOnlyTheGivenEntries) {
  WriterFixture f;
  auto writer = f.open();
  writer->append(update(2, "a", "b"));
  auto fresh = header();
  fresh.createdNs = 777;
  writer->rewrite(fresh, {update(5, "e", "f")});
  writer->append(update(6, "g", "h"));
  const auto reading = readBack(f.file);
  EXPECT_EQ(reading.header, fresh);
  EXPECT_EQ(reading.entries, (std::vector{update(5, "e", "f"), update(6, "g", "h")}));
  EXPECT_EQ(testsupport::listNames(f.folder), std::vector<std::string>{"j.journal"});
  writer->rewrite(fresh, {});
  EXPECT_FALSE(fs::exists(f.file));
}

}  // namespace
