// A batch (one field of many records set to one value) in the journal: written in
// parts and an end, read back whole or not at all, folded with its undo and redo
// into the changes a restore places, and written by the writer's own thread in
// the order of the changes.
#include <gtest/gtest.h>

#include "journal/journal_folder.h"
#include "journal/journal_writer.h"
#include "journal/placement.h"
#include "journal_test_support.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using journal::ChangeKind;
using journal::JournalEntry;
using journaltest::header;
using journaltest::journalBytes;
using journaltest::recordOf;
using journaltest::update;

constexpr uint64_t kSerial = 77;

// A batch setting the rate of records 2 … 2 + count - 1 to value; record n is read
// as the values tagged "r<n>", its rate before as "old<n>".
JournalEntry batchOf(int32_t count, const std::string& value = "9999") {
  auto batch = std::make_shared<journal::BatchChange>();
  batch->serial = kSerial;
  batch->field = db::kRate;
  batch->value = value;
  for (int32_t record = 2; record < 2 + count; ++record)
    batch->records.add(record, recordOf("r" + std::to_string(record)),
                       "old" + std::to_string(record));
  JournalEntry entry;
  entry.kind = ChangeKind::Batch;
  entry.timeNs = 30;
  entry.batch = std::move(batch);
  return entry;
}

// Enough records for several parts.
constexpr int32_t kManyRecords = 20000;

TEST(JournalBatch, ReadsBackWholeBetweenOtherEntries) {
  const JournalEntry batch = batchOf(kManyRecords);
  ASSERT_GE(batch.batch->records.pieces().size(), 3u) << "the batch should take several parts";
  const std::vector<JournalEntry> entries = {
      update(5, "a", "b", 10), batch, journal::batchStep(ChangeKind::BatchUndone, kSerial, 40),
      journal::batchStep(ChangeKind::BatchRedone, kSerial, 50), update(6, "c", "d", 60)};
  const auto reading = journal::readJournal(journalBytes(header(), entries));
  ASSERT_TRUE(reading.readable) << reading.rejection;
  EXPECT_FALSE(reading.tornTail);
  ASSERT_EQ(reading.entries.size(), entries.size());
  EXPECT_EQ(reading.entries, entries);
  EXPECT_EQ(reading.entries[1].batch->records.count(), size_t{kManyRecords});
}

// A crash while a batch is written: whatever of it reached the file gives nothing
// back, and a journal kept goes on from before its first part.
TEST(JournalBatch, WithoutItsEndGivesNothingBack) {
  const JournalEntry before = update(5, "a", "b", 10);
  const std::string head = journalBytes(header(), {before});
  std::vector<std::string> parts;
  journal::encodeBatch(*batchOf(kManyRecords).batch, 30,
                       [&](std::string_view entry) { parts.emplace_back(entry); });
  ASSERT_GE(parts.size(), 3u);
  std::string all = head;
  for (const std::string& part : parts) all += part;
  const size_t endAt = all.size() - parts.back().size();
  const struct {
    const char* name;
    size_t length;
  } cuts[] = {
      {"inside the first part", head.size() + parts[0].size() / 2},
      {"after the first part", head.size() + parts[0].size()},
      {"before the end", endAt},
      {"inside the end", endAt + parts.back().size() - 3},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const auto reading = journal::readJournal(std::string_view(all).substr(0, cut.length));
    ASSERT_TRUE(reading.readable) << reading.rejection;
    EXPECT_EQ(reading.entries, std::vector<JournalEntry>{before});
    EXPECT_TRUE(reading.tornTail);
    EXPECT_EQ(reading.completeLength, head.size());
  }
  // A later session's entry after the parts of a batch that never ended.
  const JournalEntry later = update(6, "c", "d", 60);
  const auto reading = journal::readJournal(all.substr(0, endAt) + journal::encodeEntry(later));
  ASSERT_TRUE(reading.readable) << reading.rejection;
  EXPECT_EQ(reading.entries, (std::vector<JournalEntry>{before, later}));
}

// Sound checksums over a batch no writer makes: refused as damage.
TEST(JournalBatch, RefusesAnEndThatDoesNotCloseItsParts) {
  std::vector<std::string> parts;
  journal::encodeBatch(*batchOf(3).batch, 30,
                       [&](std::string_view entry) { parts.emplace_back(entry); });
  std::vector<std::string> otherParts;
  journal::encodeBatch(*batchOf(4).batch, 30,
                       [&](std::string_view entry) { otherParts.emplace_back(entry); });
  const std::string head = journal::encodeHeader(header());
  for (const std::string& bytes : {head + parts.back(),                          // an end alone
                                   head + parts.front() + otherParts.back()}) {  // other count
    const auto reading = journal::readJournal(bytes);
    EXPECT_FALSE(reading.readable);
    EXPECT_FALSE(reading.rejection.empty());
  }
}

// What a batch comes to with the entries around it: each record with the field
// set, or given back by its undo; an update before it stays.
TEST(JournalBatch, FoldsWithItsUndoAndRedoIntoTheChangesOfItsRecords) {
  using Kind = db::RecordChange::Kind;
  const JournalEntry before = update(2, "r2", "u2", 10);  // record 2 updated before
  const JournalEntry batch = batchOf(2);                  // records 2 and 3
  const JournalEntry undone = journal::batchStep(ChangeKind::BatchUndone, kSerial, 40);
  const JournalEntry redone = journal::batchStep(ChangeKind::BatchRedone, kSerial, 50);
  const JournalEntry unknown = journal::batchStep(ChangeKind::BatchUndone, kSerial + 1, 60);
  db::SkillRecord updated = recordOf("u2");
  db::SkillRecord updatedReplaced = updated;
  updatedReplaced.rate = "9999";
  db::SkillRecord replaced3 = recordOf("r3");
  replaced3.rate = "9999";
  // The undo gives each record back what its field held before the batch.
  db::SkillRecord updatedUndone = updated;
  updatedUndone.rate = "old2";
  db::SkillRecord undone3 = recordOf("r3");
  undone3.rate = "old3";
  const struct {
    const char* name;
    std::vector<JournalEntry> entries;
    std::vector<db::RecordChange> changes;
  } cases[] = {
      {"the batch",
       {before, batch},
       {{Kind::Update, 2, recordOf("r2"), updatedReplaced},
        {Kind::Update, 3, recordOf("r3"), replaced3}}},
      {"undone",
       {before, batch, undone},
       {{Kind::Update, 2, recordOf("r2"), updatedUndone},
        {Kind::Update, 3, recordOf("r3"), undone3}}},
      {"undone and redone",
       {before, batch, undone, redone},
       {{Kind::Update, 2, recordOf("r2"), updatedReplaced},
        {Kind::Update, 3, recordOf("r3"), replaced3}}},
      {"an undo of a batch the journal does not hold",
       {before, unknown},
       {{Kind::Update, 2, recordOf("r2"), updated}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(journal::netChanges(c.entries), c.changes);
  }
}

// A batch of the rate of records, each read as the values tagged "r<n>" (its rate
// before the batch is the file's).
JournalEntry batchOn(uint64_t serial, const std::vector<int32_t>& records) {
  auto batch = std::make_shared<journal::BatchChange>();
  batch->serial = serial;
  batch->field = db::kRate;
  batch->value = "9999";
  for (const int32_t record : records) {
    const db::SkillRecord asRead = recordOf("r" + std::to_string(record));
    batch->records.add(record, asRead, asRead.rate);
  }
  JournalEntry entry;
  entry.kind = ChangeKind::Batch;
  entry.timeNs = 30;
  entry.batch = std::move(batch);
  return entry;
}

// The batches that can come back each as the one edit it was: those standing done,
// apart from what the other entries leave; none when a record is in two of them,
// or in a batch and another entry, or its field held another value before.
TEST(JournalBatch, BatchesStandApartWhenNothingElseTouchesTheirRecords) {
  const JournalEntry a = batchOn(1, {2, 3}), b = batchOn(2, {5});
  const JournalEntry aUndone = journal::batchStep(ChangeKind::BatchUndone, 1, 40);
  const JournalEntry aRedone = journal::batchStep(ChangeKind::BatchRedone, 1, 50);
  const JournalEntry elsewhere = update(9, "r9", "u9", 10);
  const struct {
    const char* name;
    std::vector<JournalEntry> entries;
    bool apart;
    std::vector<JournalEntry> done;
    std::vector<JournalEntry> others;
  } cases[] = {
      {"a batch alone", {a}, true, {a}, {}},
      {"with an update of another record", {elsewhere, a}, true, {a}, {elsewhere}},
      {"undone", {a, aUndone, elsewhere}, true, {}, {elsewhere}},
      {"undone and redone", {a, aUndone, aRedone}, true, {a}, {}},
      {"two batches", {a, b}, true, {a, b}, {}},
      {"a record updated before", {update(3, "r3", "u3", 10), a}, false, {}, {}},
      {"a record deleted after",
       {a, {ChangeKind::Delete, 60, 2, recordOf("r2"), {}}},
       false,
       {},
       {}},
      {"a record in two batches", {a, batchOn(2, {3})}, false, {}, {}},
      {"one serial for two batches", {a, batchOn(1, {6})}, false, {}, {}},
      {"a field that held another value before", {batchOf(2)}, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<journal::BatchesApart> apart = journal::batchesApart(c.entries);
    ASSERT_EQ(apart.has_value(), c.apart);
    if (!apart) continue;
    std::vector<uint64_t> done, expected;
    for (const auto& batch : apart->done) done.push_back(batch->serial);
    for (const JournalEntry& entry : c.done) expected.push_back(entry.batch->serial);
    EXPECT_EQ(done, expected);
    EXPECT_EQ(apart->others, journal::netChanges(c.others));
  }
}

struct WriterFixture {
  testsupport::TempDir dir;
  fs::path folder = dir / "journals";
  fs::path file = folder / "j.journal";
  std::unique_ptr<journal::JournalWriter> open() {
    auto writer = std::make_unique<journal::JournalWriter>(journal::openJournalFolder(folder, true),
                                                           "j.journal");
    writer->setHeader(header());
    return writer;
  }
  std::vector<JournalEntry> entries() const {
    return journal::readJournal(testsupport::readBytes(file)).entries;
  }
};

// The batch is written on the writer's thread; an entry after it, a clear after
// it, come after it in the file, and syncNow returns once it is there.
TEST(JournalBatch, TheWriterKeepsTheOrderOfTheChanges) {
  const JournalEntry batch = batchOf(kManyRecords);
  const JournalEntry first = update(9, "a", "b", 10), after = update(8, "c", "d", 60);
  {
    WriterFixture f;
    auto writer = f.open();
    writer->appendBatch(batch.batch, batch.timeNs);  // the journal's first entry
    writer->syncNow();
    EXPECT_EQ(f.entries(), std::vector<JournalEntry>{batch});
  }
  {
    WriterFixture f;
    auto writer = f.open();
    writer->append(first);
    writer->appendBatch(batch.batch, batch.timeNs);
    writer->append(after);
    EXPECT_EQ(f.entries(), (std::vector<JournalEntry>{first, batch, after}));
  }
  {
    WriterFixture f;
    auto writer = f.open();
    writer->appendBatch(batch.batch, batch.timeNs);
    writer->clear();  // a save that wrote everything
    writer->syncNow();
    EXPECT_FALSE(fs::exists(f.file)) << "the clear came after the batch, and removed it";
  }
}

}  // namespace
