#pragma once
// The recovery journal's bytes: a header naming the database and the file state
// its changes were made on, then one entry per change of the table, each with its
// own checksum. Reading takes the bytes whole and never trusts a length it has not
// checked against what is left, so a journal costs no more memory than its size.
//
//   header  "SNPCJRNL", version, header size, database path, file identity,
//           time made, checksum of the header
//   entry   payload size, payload (kind, time, record number, the record's ten
//           values as read, the ten new values for an update or an insertion),
//           checksum of both
//
// All numbers little-endian; texts are a 32-bit length and UTF-8 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/file_identity.h"
#include "db/skill_record.h"

namespace journal {

inline constexpr std::string_view kMagic = "SNPCJRNL";
inline constexpr uint32_t kVersion = 1;
// A journal larger than this is not read: a day's work comes nowhere near it (an
// update takes some 150 bytes), and the entries read from it take at most some ten
// times its size in memory.
inline constexpr uint64_t kLargestJournal = uint64_t{64} << 20;
// No record's values come near this; a larger entry is damage.
inline constexpr uint32_t kLargestEntry = uint32_t{1} << 20;

struct JournalHeader {
  std::string databasePath;   // the real path of the database file
  db::FileIdentity identity;  // the file as the editor knew it when the journal began
  int64_t createdNs = 0;      // wall clock, nanoseconds since the epoch

  bool operator==(const JournalHeader&) const = default;
};

enum class ChangeKind : uint8_t {
  Update = 1,   // the record takes values
  Delete = 2,   // the record is deleted
  Restore = 3,  // a deleted record comes back
  // A record the file does not hold (its deletion was saved, then undone) comes
  // back after record, with values; record 1, the header, at least.
  Insert = 4,
};

inline bool carriesValues(ChangeKind kind) {
  return kind == ChangeKind::Update || kind == ChangeKind::Insert;
}

struct JournalEntry {
  ChangeKind kind = ChangeKind::Update;
  int64_t timeNs = 0;      // when the change was made (wall clock)
  int32_t record = 0;      // 2 … : record 1 is the header record, never changed
  db::SkillRecord asRead;  // the record as the file held it when the change was made
  db::SkillRecord values;  // an update's new values, an insertion's (empty otherwise)

  bool operator==(const JournalEntry&) const = default;
};

// The wall clock now, nanoseconds since the epoch, as entries and headers note it.
int64_t wallClockNs();

std::string encodeHeader(const JournalHeader& header);
std::string encodeEntry(const JournalEntry& entry);

struct JournalReading {
  bool readable = false;  // false: the bytes are not a journal; rejection says why
  std::string rejection;  // Japanese, for the message that names the set-aside file
  JournalHeader header;
  std::vector<JournalEntry> entries;
  // The bytes up to the end of the last complete entry; a torn entry after it
  // (a write cut short by a crash) was dropped.
  uint64_t completeLength = 0;
  bool tornTail = false;
};

// Reads a whole journal. An empty text reads as no journal (readable, no entries).
JournalReading readJournal(std::string_view bytes);

}  // namespace journal
