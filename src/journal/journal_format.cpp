#include "journal/journal_format.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "db/content_hash.h"

namespace journal {
namespace {

// Writes the lowest byte first whatever the machine's own order: a 32-bit 0x01020304 becomes 04 03
// 02 01.
template <class Number>
void put(std::string& out, Number value) {
  for (size_t i = 0; i < sizeof(Number); ++i)
    out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xff));
}

// The length goes first, so a text may hold any byte: "ab" becomes 02 00 00 00 61 62.
void putText(std::string& out, std::string_view text) {
  put(out, static_cast<uint32_t>(text.size()));
  out.append(text);
}

// The number of fields is not written, so a change of kSkillFieldCount or of the field order
// changes the format.
void putRecord(std::string& out, const db::SkillRecord& record) {
  for (int f = 0; f < db::kSkillFieldCount; ++f) putText(out, record[f]);
}

// Takes numbers and texts from the front of bytes; each take fails (and every one
// after it) when fewer bytes are left than it needs.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  template <class Number>
  bool take(Number& value) {
    if (!ok_ || bytes_.size() < sizeof(Number)) return fail();
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(Number); ++i)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[i])) << (8 * i);
    value = static_cast<Number>(v);
    bytes_.remove_prefix(sizeof(Number));
    return true;
  }
  bool takeText(std::string& text) {
    uint32_t size = 0;
    if (!take(size) || bytes_.size() < size) return fail();
    text.assign(bytes_.substr(0, size));
    bytes_.remove_prefix(size);
    return true;
  }
  bool takeRecord(db::SkillRecord& record) {
    for (int f = 0; f < db::kSkillFieldCount; ++f)
      if (!takeText(record[f])) return false;
    return true;
  }
  bool ok() const { return ok_; }
  bool atEnd() const { return bytes_.empty(); }
  std::string_view rest() const { return bytes_; }

 private:
  bool fail() {
    ok_ = false;
    return false;
  }
  std::string_view bytes_;
  bool ok_ = true;
};

// Does not check the range: the caller makes sure that at + width lies within bytes.
uint64_t takeNumberAt(std::string_view bytes, size_t at, size_t width) {
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i)
    v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

// These widths must match what put() writes for the sizes and checksums, as offsets are computed
// from them.
constexpr size_t kSizeField = 4, kChecksumField = 8;

JournalReading rejected(std::string why) {
  JournalReading reading;
  reading.rejection = std::move(why);
  return reading;
}

// The kinds of entries on the disk that are no change of their own: a batch's
// records come as its parts, then its end.
constexpr uint8_t kBatchPart = static_cast<uint8_t>(ChangeKind::Batch);
constexpr uint8_t kBatchEnd = 6;

// What one entry's payload holds: a change, or a part or the end of a batch.
struct Decoded {
  uint8_t kind = 0;
  JournalEntry entry;      // a change (also a batch's undo or redo)
  uint64_t serial = 0;     // a part's or an end's batch
  uint8_t field = 0;       // a part's
  std::string value;       // a part's
  std::string_view piece;  // a part's records
  uint64_t count = 0;      // an end's: the batch's records
};

std::optional<Decoded> decodePayload(std::string_view payload) {
  Cursor in(payload);
  Decoded d;
  in.take(d.kind);
  in.take(d.entry.timeNs);
  if (d.kind == kBatchPart) {
    in.take(d.serial);
    in.take(d.field);
    in.takeText(d.value);
    if (!in.ok() || d.field >= db::kSkillFieldCount) return std::nullopt;
    d.piece = in.rest();
    return d;
  }
  if (d.kind == kBatchEnd) {
    in.take(d.serial);
    in.take(d.count);
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return d;
  }
  JournalEntry& entry = d.entry;
  entry.kind = static_cast<ChangeKind>(d.kind);
  if (entry.kind == ChangeKind::BatchUndone || entry.kind == ChangeKind::BatchRedone) {
    uint64_t serial = 0;
    in.take(serial);
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    entry = batchStep(entry.kind, serial, entry.timeNs);
    return d;
  }
  in.take(entry.record);
  in.takeRecord(entry.asRead);
  if (carriesValues(entry.kind))
    in.takeRecord(entry.values);
  else if (entry.kind != ChangeKind::Delete && entry.kind != ChangeKind::Restore)
    return std::nullopt;
  // Only an insertion names the header, the record it comes after.
  const int32_t lowest = entry.kind == ChangeKind::Insert ? 1 : 2;
  if (!in.ok() || !in.atEnd() || entry.record < lowest) return std::nullopt;
  return d;
}

// Fills the size field at the front of out and appends the checksum: out is one
// whole entry then.
void sealEntry(std::string& out) {
  const auto size = static_cast<uint32_t>(out.size() - kSizeField);
  for (size_t i = 0; i < kSizeField; ++i) out[i] = static_cast<char>((size >> (8 * i)) & 0xff);
  put(out, db::ContentHash::of(out));
}

// True for an empty range too; readJournal() relies on that when a damaged entry ends exactly
// where the journal does.
bool onlyZeros(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

}  // namespace

int64_t wallClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string encodeHeader(const JournalHeader& header) {
  std::string out(kMagic);
  put(out, kVersion);
  const size_t sizeAt = out.size();
  put(out, uint32_t{0});  // the header's size, filled in below
  putText(out, header.databasePath);
  put(out, header.identity.device);
  put(out, header.identity.inode);
  put(out, header.identity.size);
  put(out, header.identity.modifiedNs);
  put(out, header.identity.contentHash);
  put(out, header.createdNs);
  // The header's size counts from the first magic byte through the checksum: 100 bytes so far give
  // 108. An entry's size counts its payload alone.
  const auto size = static_cast<uint32_t>(out.size() + kChecksumField);
  for (size_t i = 0; i < kSizeField; ++i)
    out[sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xff);
  // The hash is taken before its own bytes are added, and after the size is filled in, so it
  // covers the size too.
  put(out, db::ContentHash::of(out));
  return out;
}

bool JournalEntry::operator==(const JournalEntry& other) const {
  if (kind != other.kind || timeNs != other.timeNs || record != other.record ||
      asRead != other.asRead || values != other.values)
    return false;
  if (!batch || !other.batch) return batch == other.batch;
  return *batch == *other.batch;
}

JournalEntry batchStep(ChangeKind kind, uint64_t serial, int64_t timeNs) {
  auto named = std::make_shared<BatchChange>();
  named->serial = serial;
  JournalEntry entry;
  entry.kind = kind;
  entry.timeNs = timeNs;
  entry.batch = std::move(named);
  return entry;
}

void encodeBatch(const BatchChange& batch, int64_t timeNs,
                 const std::function<void(std::string_view entry)>& each) {
  if (batch.records.empty()) return;  // nothing changed: nothing to give back
  std::string out;
  for (const std::string_view piece : batch.records.pieces()) {
    out.clear();
    put(out, uint32_t{0});
    put(out, kBatchPart);
    put(out, timeNs);
    put(out, batch.serial);
    put(out, static_cast<uint8_t>(batch.field));
    putText(out, batch.value);
    out.append(piece);
    sealEntry(out);
    each(out);
  }
  out.clear();
  put(out, uint32_t{0});
  put(out, kBatchEnd);
  put(out, timeNs);
  put(out, batch.serial);
  put(out, static_cast<uint64_t>(batch.records.count()));
  sealEntry(out);
  each(out);
}

std::string encodeEntry(const JournalEntry& entry) {
  std::string out;
  if (entry.kind == ChangeKind::Batch) {
    encodeBatch(*entry.batch, entry.timeNs, [&](std::string_view bytes) { out.append(bytes); });
    return out;
  }
  put(out, uint32_t{0});  // the payload's size, filled in by sealEntry
  put(out, static_cast<uint8_t>(entry.kind));
  put(out, entry.timeNs);
  if (namesBatch(entry.kind)) {
    put(out, entry.batch ? entry.batch->serial : 0);
  } else {
    put(out, entry.record);
    putRecord(out, entry.asRead);
    if (carriesValues(entry.kind)) putRecord(out, entry.values);
  }
  sealEntry(out);
  return out;
}

JournalReading readJournal(std::string_view bytes) {
  if (bytes.empty()) {
    JournalReading none;
    none.readable = true;
    return none;
  }
  if (bytes.size() > kLargestJournal) return rejected("大きすぎて編集の控えとは考えられません");
  const size_t fixedStart = kMagic.size() + 2 * kSizeField;
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
    return rejected("この編集プログラムの編集の控えではありません");
  if (bytes.size() < fixedStart) return rejected("編集の控えの先頭が途中で切れています");
  if (takeNumberAt(bytes, kMagic.size(), 4) != kVersion)
    return rejected("別の版の編集プログラムが書いた編集の控えです");
  const uint64_t headerSize = takeNumberAt(bytes, kMagic.size() + kSizeField, 4);
  if (headerSize < fixedStart + kChecksumField || headerSize > bytes.size())
    return rejected("編集の控えの先頭が途中で切れています");
  const std::string_view headerBytes = bytes.substr(0, headerSize - kChecksumField);
  if (db::ContentHash::of(headerBytes) != takeNumberAt(bytes, headerBytes.size(), 8))
    return rejected("編集の控えの先頭が壊れています");

  JournalReading reading;
  Cursor in(headerBytes.substr(fixedStart));
  in.takeText(reading.header.databasePath);
  in.take(reading.header.identity.device);
  in.take(reading.header.identity.inode);
  in.take(reading.header.identity.size);
  in.take(reading.header.identity.modifiedNs);
  in.take(reading.header.identity.contentHash);
  in.take(reading.header.createdNs);
  if (!in.ok() || !in.atEnd()) return rejected("編集の控えの先頭が壊れています");

  size_t at = headerSize;
  // A batch whose end has not come yet, and where its first part begins.
  std::shared_ptr<BatchChange> batch;
  size_t batchAt = 0;
  while (at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    // An entry cut short where the journal ends is a write a crash interrupted.
    if (rest.size() < kSizeField) {
      reading.tornTail = true;
      break;
    }
    const uint64_t payloadSize = takeNumberAt(rest, 0, 4);
    if (payloadSize == 0 || payloadSize > kLargestEntry) {
      // Blocks the file system gave the journal but the crash never filled.
      if (onlyZeros(rest)) {
        reading.tornTail = true;
        break;
      }
      return rejected("編集の控えの途中が壊れています");
    }
    const size_t entrySize = kSizeField + payloadSize + kChecksumField;
    if (rest.size() < entrySize) {
      reading.tornTail = true;
      break;
    }
    const std::string_view checked = rest.substr(0, kSizeField + payloadSize);
    const bool sound = db::ContentHash::of(checked) == takeNumberAt(rest, checked.size(), 8);
    auto decoded = sound ? decodePayload(checked.substr(kSizeField)) : std::nullopt;
    if (!decoded) {
      // The last entry alone may be half written; damage before it is not a crash's.
      if (!sound && onlyZeros(rest.substr(entrySize))) {
        reading.tornTail = true;
        break;
      }
      return rejected("編集の控えの途中が壊れています");
    }
    if (decoded->kind == kBatchPart) {
      // Another batch's part, or a change, after parts without their end: that
      // batch was cut short by a crash, and a later session wrote on.
      if (!batch || batch->serial != decoded->serial) {
        batch = std::make_shared<BatchChange>();
        batch->serial = decoded->serial;
        batch->field = decoded->field;
        batch->value = decoded->value;
        batchAt = at;
      }
      if (batch->field != decoded->field || batch->value != decoded->value ||
          !batch->records.appendPiece(decoded->piece))
        return rejected("編集の控えの途中が壊れています");
    } else if (decoded->kind == kBatchEnd) {
      if (!batch || batch->serial != decoded->serial || batch->records.count() != decoded->count)
        return rejected("編集の控えの途中が壊れています");
      JournalEntry whole;
      whole.kind = ChangeKind::Batch;
      whole.timeNs = decoded->entry.timeNs;
      whole.batch = std::move(batch);
      reading.entries.push_back(std::move(whole));
      batch.reset();
    } else {
      batch.reset();
      reading.entries.push_back(std::move(decoded->entry));
    }
    at += entrySize;
  }
  // The parts of a batch that never ended are no entry: a journal kept goes on
  // from before them.
  if (batch) {
    at = batchAt;
    reading.tornTail = true;
  }
  reading.completeLength = at;
  reading.readable = true;
  return reading;
}

}  // namespace journal
