// Reading a journal: whole entries are used, a torn last entry is dropped, and
// anything else that is not a journal of this program is refused with a reason,
// never read past its end.
#include <gtest/gtest.h>

#include "journal/journal_format.h"
#include "journal_test_support.h"
#include "named_cases.h"

namespace {

using journal::JournalReading;
using journaltest::header;
using journaltest::journalBytes;
using journaltest::update;

// These constants are initialized from top to bottom within this file, and each builds on those
// above it, so their order matters.
const std::vector<journal::JournalEntry> kTwo = {update(2, "a", "b", 10), update(5, "c", "d", 20)};
const std::string kHeader = journal::encodeHeader(header());
const std::string kWhole = journalBytes(header(), kTwo);
const std::string kFirstEntry = journal::encodeEntry(kTwo[0]);
// The offset where the second entry begins. The cases cut or damage the bytes relative to it.
const size_t kAfterFirst = kHeader.size() + kFirstEntry.size();

// XOR with 0x40 turns over one bit, so the byte is sure to change whatever it held. The position
// must lie within the bytes.
std::string flipped(std::string bytes, size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
  return bytes;
}

std::string withVersion(uint32_t version) {
  std::string bytes = kWhole;
  // Writes the version into bytes 8 to 11, lowest byte first: version 2 becomes 02 00 00 00.
  for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((version >> (8 * i)) & 0xff);
  return bytes;
}

// One input and what reading it must give. For an unreadable input the entries and torn fields are
// not compared.
struct ReadCase {
  const char* name;
  std::string bytes;
  bool readable;
  size_t entries;  // whole entries used
  bool torn;
};
using testsupport::PrintTo;

class JournalReader : public testing::TestWithParam<ReadCase> {};

TEST_P(JournalReader, UsesWholeEntriesAndRefusesWhatIsNoJournal) {
  const ReadCase& c = GetParam();
  const JournalReading reading = journal::readJournal(c.bytes);
  ASSERT_EQ(reading.readable, c.readable) << reading.rejection;
  // A reason is given exactly when the journal is refused.
  EXPECT_EQ(reading.rejection.empty(), c.readable);
  if (!c.readable) return;
  ASSERT_EQ(reading.entries.size(), c.entries);
  // The entries must be the first ones of kTwo in order. The size check above keeps the comparison
  // within its two elements.
  EXPECT_TRUE(std::equal(reading.entries.begin(), reading.entries.end(), kTwo.begin()));
  EXPECT_EQ(reading.tornTail, c.torn);
  // What a writer may append after: the journal up to its last whole entry.
  const size_t wholeLength = c.entries == 2   ? kWhole.size()
                             : c.entries == 1 ? kAfterFirst
                                              : kHeader.size();
  // Leaves out the empty file and the header alone. Both expect no entries and no torn tail, so
  // wholeLength would be the header's size even for the empty file, which has no header.
  if (c.entries > 0 || c.torn) {
    EXPECT_EQ(reading.completeLength, wholeLength);
  }
  if (c.entries > 0) {
    EXPECT_EQ(reading.header, header());
  }
}

// The place of the damage decides: a wrong checksum in the last entry counts as a torn write and
// is dropped, while one in the first entry, with another entry after it, refuses the whole
// journal. Trailing zeros count as torn, but other trailing bytes do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalReader,
    testing::Values(
        ReadCase{"empty_file_is_no_journal", "", true, 0, false},
        ReadCase{"header_alone", kHeader, true, 0, false},
        ReadCase{"two_entries", kWhole, true, 2, false},
        ReadCase{"torn_in_the_size_of_the_last_entry", kWhole.substr(0, kAfterFirst + 2), true, 1,
                 true},
        ReadCase{"torn_in_the_values_of_the_last_entry", kWhole.substr(0, kWhole.size() - 30), true,
                 1, true},
        ReadCase{"torn_in_the_checksum_of_the_last_entry", kWhole.substr(0, kWhole.size() - 1),
                 true, 1, true},
        ReadCase{"last_entry_with_a_wrong_checksum", flipped(kWhole, kWhole.size() - 3), true, 1,
                 true},
        ReadCase{"zero_blocks_after_the_entries", kWhole + std::string(4096, '\0'), true, 2, true},
        ReadCase{"damage_before_the_last_entry", flipped(kWhole, kAfterFirst - 20), false, 0,
                 false},
        ReadCase{"garbage_after_the_entries", kWhole + "garbage!", false, 0, false},
        ReadCase{"an_entry_size_past_any_entry",
                 kHeader + std::string("\xff\xff\xff\x7f", 4) + "rest", false, 0, false},
        ReadCase{"header_cut_short", kHeader.substr(0, kHeader.size() - 5), false, 0, false},
        ReadCase{"magic_alone", std::string(journal::kMagic), false, 0, false},
        ReadCase{"damaged_header", flipped(kWhole, 20), false, 0, false},
        ReadCase{"another_version", withVersion(2), false, 0, false},
        ReadCase{"made_by_hand", "page 2: rate=50\n", false, 0, false},
        ReadCase{"the_database_itself", "a,b,c,d,e,f,g,h,i,j\r\n", false, 0, false}),
    testsupport::caseName);

// Sound checksums over contents no writer makes: refused, not used.
TEST(JournalReaderContents, RefusesEntriesNoWriterMakes) {
  // Record 1 is the database's header record, which no change may touch.
  journal::JournalEntry headerRecord = update(1, "a", "b");
  journal::JournalEntry unknownKind = update(2, "a", "b");
  unknownKind.kind = static_cast<journal::ChangeKind>(9);
  for (const auto& entry : {headerRecord, unknownKind}) {
    const JournalReading reading = journal::readJournal(journalBytes(header(), {entry}));
    EXPECT_FALSE(reading.readable);
  }
}

// Every kind of change and every value survive the bytes, texts of any length too.
TEST(JournalReaderContents, ReadsBackWhatWasWritten) {
  // The values hold a comma, a line break, a quote and multi-byte text, so nothing in them may be
  // taken for a separator. The time needs more than 32 bits.
  journal::JournalEntry wide =
      update(1'000'000, "", "火の玉、強打,\r\n\"", 1'766'657'000'000'000'000);
  // 70000 is more than 65535, so a length kept in 16 bits would not survive the round trip.
  wide.values.rate = std::string(70000, 'x');
  // Delete and Restore carry an empty second record, which must come back empty.
  const std::vector<journal::JournalEntry> entries = {
      wide,
      {journal::ChangeKind::Delete, 5, 7, journaltest::recordOf("q"), {}},
      {journal::ChangeKind::Restore, 6, 7, journaltest::recordOf("q"), {}},
  };
  const auto h = header("/データ/skill_npc_db.txt");
  const JournalReading reading = journal::readJournal(journalBytes(h, entries));
  ASSERT_TRUE(reading.readable) << reading.rejection;
  EXPECT_EQ(reading.header, h);
  EXPECT_EQ(reading.entries, entries);
}

// A journal past the largest one is refused before a byte of it is looked at.
TEST(JournalReaderContents, RefusesAHugeJournal) {
  std::string huge = kWhole;
  // The bytes are a sound journal padded with zeros, which at a smaller size reads as a torn tail,
  // so only the length can cause the refusal.
  huge.resize(journal::kLargestJournal + 1, '\0');
  EXPECT_FALSE(journal::readJournal(huge).readable);
}

}  // namespace
