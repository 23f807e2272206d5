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
//   batch   (many records, one field, one value) its parts, each an entry of its
//           own (kind, time, the batch's serial, field, value, some hundred
//           kilobytes of its records, batch_change.h), then its end (kind, time,
//           serial, how many records): a batch without its end was cut short by a
//           crash and gives back nothing. An undo or redo of a batch is an entry
//           naming its serial.
//
// All numbers little-endian; texts are a 32-bit length and UTF-8 bytes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/file_identity.h"
#include "db/skill_record.h"
#include "journal/batch_change.h"

namespace journal {

inline constexpr std::string_view kMagic = "SNPCJRNL";
inline constexpr uint32_t kVersion = 1;
// A journal larger than this is not read: a day's work comes nowhere near it (an
// update takes some 150 bytes; a replacement across a million records some 70 MB),
// and the entries read from it take at most some ten times its size in memory.
inline constexpr uint64_t kLargestJournal = uint64_t{256} << 20;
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
  Batch = 5,        // many records take one value in one field (batch)
  BatchUndone = 7,  // the batch named by batch->serial is undone
  BatchRedone = 8,  // ... and done again
};

// The kinds that name a batch by its serial.
inline bool namesBatch(ChangeKind kind) {
  return kind == ChangeKind::Batch || kind == ChangeKind::BatchUndone ||
         kind == ChangeKind::BatchRedone;
}

inline bool carriesValues(ChangeKind kind) {
  return kind == ChangeKind::Update || kind == ChangeKind::Insert;
}

struct JournalEntry {
  ChangeKind kind = ChangeKind::Update;
  int64_t timeNs = 0;      // when the change was made (wall clock)
  int32_t record = 0;      // 2 … : record 1 is the header record, never changed
  db::SkillRecord asRead;  // the record as the file held it when the change was made
  db::SkillRecord values;  // an update's new values, an insertion's (empty otherwise)
  // Batch: the whole batch; BatchUndone, BatchRedone: its serial alone. Shared, as a
  // million records are not copied with the entry.
  std::shared_ptr<const BatchChange> batch{};

  bool operator==(const JournalEntry& other) const;
};

// A batch's undo or redo.
JournalEntry batchStep(ChangeKind kind, uint64_t serial, int64_t timeNs);

// The wall clock now, nanoseconds since the epoch, as entries and headers note it.
int64_t wallClockNs();

std::string encodeHeader(const JournalHeader& header);
// One entry's bytes; a batch's are its parts and its end, one after the other.
std::string encodeEntry(const JournalEntry& entry);
// The same for a batch, one entry at a time (each part, then the end): written a
// piece at a time, a million records need no second copy of their bytes.
void encodeBatch(const BatchChange& batch, int64_t timeNs,
                 const std::function<void(std::string_view entry)>& each);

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
