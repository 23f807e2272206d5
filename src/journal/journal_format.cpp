#include "journal/journal_format.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "db/content_hash.h"

namespace journal {
namespace {

template <class Number>
void put(std::string& out, Number value) {
  for (size_t i = 0; i < sizeof(Number); ++i)
    out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xff));
}

void putText(std::string& out, std::string_view text) {
  put(out, static_cast<uint32_t>(text.size()));
  out.append(text);
}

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

 private:
  bool fail() {
    ok_ = false;
    return false;
  }
  std::string_view bytes_;
  bool ok_ = true;
};

uint64_t takeNumberAt(std::string_view bytes, size_t at, size_t width) {
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i)
    v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

constexpr size_t kSizeField = 4, kChecksumField = 8;

JournalReading rejected(std::string why) {
  JournalReading reading;
  reading.rejection = std::move(why);
  return reading;
}

std::optional<JournalEntry> decodePayload(std::string_view payload) {
  Cursor in(payload);
  JournalEntry entry;
  uint8_t kind = 0;
  in.take(kind);
  in.take(entry.timeNs);
  in.take(entry.record);
  in.takeRecord(entry.asRead);
  entry.kind = static_cast<ChangeKind>(kind);
  if (carriesValues(entry.kind))
    in.takeRecord(entry.values);
  else if (entry.kind != ChangeKind::Delete && entry.kind != ChangeKind::Restore)
    return std::nullopt;
  // Only an insertion names the header, the record it comes after.
  const int32_t lowest = entry.kind == ChangeKind::Insert ? 1 : 2;
  if (!in.ok() || !in.atEnd() || entry.record < lowest) return std::nullopt;
  return entry;
}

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
  const auto size = static_cast<uint32_t>(out.size() + kChecksumField);
  for (size_t i = 0; i < kSizeField; ++i)
    out[sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xff);
  put(out, db::ContentHash::of(out));
  return out;
}

std::string encodeEntry(const JournalEntry& entry) {
  std::string out;
  put(out, uint32_t{0});  // the payload's size, filled in below
  put(out, static_cast<uint8_t>(entry.kind));
  put(out, entry.timeNs);
  put(out, entry.record);
  putRecord(out, entry.asRead);
  if (carriesValues(entry.kind)) putRecord(out, entry.values);
  const auto size = static_cast<uint32_t>(out.size() - kSizeField);
  for (size_t i = 0; i < kSizeField; ++i) out[i] = static_cast<char>((size >> (8 * i)) & 0xff);
  put(out, db::ContentHash::of(out));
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
    const auto entry = sound ? decodePayload(checked.substr(kSizeField)) : std::nullopt;
    if (!entry) {
      // The last entry alone may be half written; damage before it is not a crash's.
      if (!sound && onlyZeros(rest.substr(entrySize))) {
        reading.tornTail = true;
        break;
      }
      return rejected("編集の控えの途中が壊れています");
    }
    reading.entries.push_back(std::move(*entry));
    at += entrySize;
  }
  reading.completeLength = at;
  reading.readable = true;
  return reading;
}

}  // namespace journal
