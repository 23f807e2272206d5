#pragma once
// The one read loop of every table: records of a fixed number of items, in file
// order, counted by a signed 32-bit counter. It cuts records from a text that may
// still be growing, so a file can be cut piece by piece as it is decoded, while
// each piece is still in the cache.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "db/decoded_file_reader.h"
#include "db/error_number.h"
#include "db/file_identity.h"
#include "db/item_cutter.h"
#include "db/leading_items_cutter.h"

namespace db {

class RecordCutter {
 public:
  // maxRecords is the largest signed 32-bit number; smaller only in tests.
  RecordCutter(int itemsPerRecord, std::string fileName,
               int32_t maxRecords = std::numeric_limits<int32_t>::max())
      : fileName_(std::move(fileName)),
        maxRecords_(maxRecords),
        items_(static_cast<size_t>(itemsPerRecord)) {}

  // Hands each complete record after the last one to onRecord(items). While more
  // is true the text may still grow, so a record that reaches its end waits. With
  // more false the text is whole: throws kInputPastEnd when it ends inside a record or ends
  // with a blank line, kOverflow when the count would pass maxRecords.
  template <class OnRecord>
  void cut(std::string_view text, bool more, OnRecord&& onRecord) {
    const size_t size = text.size();
    DelimiterScanner delimiters(text, pos_);
    while (pos_ < size) {
      if (count_ >= maxRecords_) {
        throw FileError(kOverflow,
                        fileName_ + " holds more than " + std::to_string(maxRecords_) + " records");
      }
      size_t pos = pos_;
      for (std::string_view& item : items_) {
        if (pos >= size) {
          if (more) return;
          endsInside();
        }
        const size_t delimiter = delimiters.next(pos);
        // Wait for the rest of an item, and for the LF that may follow a last CR.
        if (more && (delimiter == size || (text[delimiter] == '\r' && delimiter + 1 == size))) {
          return;
        }
        item = text.substr(pos, delimiter - pos);
        pos = afterDelimiter(text, delimiter);
      }
      // A whole text whose last line is blank fails, even when its empty items
      // complete this last record.
      if (!more && pos >= size && endsWithBlankLine(text)) blankLastLine();
      ++count_;
      pos_ = pos;
      onRecord(static_cast<const std::string_view*>(items_.data()));
    }
    if (!more && endsWithBlankLine(text)) blankLastLine();
  }

  int32_t count() const { return count_; }

  // Drops from the front of text what the records handed out so far took, but for
  // the last few bytes, which tell whether the text ends with a blank line. For a
  // caller that keeps nothing the items pointed into.
  void dropCut(std::string& text) {
    constexpr size_t kKept = 3;
    if (pos_ <= kKept) return;
    text.erase(0, pos_ - kKept);
    pos_ = kKept;
  }

 private:
  [[noreturn]] void blankLastLine() const {
    throw FileError(kInputPastEnd, fileName_ + " ends with a blank line");
  }
  [[noreturn]] void endsInside() const {
    throw FileError(kInputPastEnd, fileName_ + " ends inside record " + std::to_string(count_ + 1) +
                                       ": items that do not make whole records of " +
                                       std::to_string(items_.size()));
  }

  std::string fileName_;
  int32_t maxRecords_;
  int32_t count_ = 0;
  size_t pos_ = 0;
  std::vector<std::string_view> items_;
};

// Every record of a whole text. Returns the record count.
template <class OnRecord>
int32_t forEachRecordIn(std::string_view text, int itemsPerRecord, OnRecord&& onRecord,
                        const std::string& fileName,
                        int32_t maxRecords = std::numeric_limits<int32_t>::max()) {
  RecordCutter cutter(itemsPerRecord, fileName, maxRecords);
  cutter.cut(text, false, onRecord);
  return cutter.count();
}

// Every record of a file, cut while it is read and decoded into text (which the
// items point into; it may move between two records, so keep offsets, not views).
// Returns the identity of the bytes read.
template <class OnRecord>
FileIdentity forEachRecordInFile(const std::filesystem::path& file, std::string& text,
                                 int itemsPerRecord, OnRecord&& onRecord,
                                 int32_t maxRecords = std::numeric_limits<int32_t>::max()) {
  DecodedFileReader reader(file, text);
  RecordCutter cutter(itemsPerRecord, file.string(), maxRecords);
  while (reader.next()) cutter.cut(text, true, onRecord);
  cutter.cut(text, false, onRecord);
  return reader.identity();
}

// The same for a caller that keeps nothing the items point into: the text read so
// far is dropped as its records are handed out, so that memory holds a piece or
// two of the file rather than all of it.
template <class OnRecord>
FileIdentity forEachRecordInFileKeepingNothing(const std::filesystem::path& file,
                                               int itemsPerRecord, OnRecord&& onRecord) {
  std::string text;
  DecodedFileReader reader(file, text);
  RecordCutter cutter(itemsPerRecord, file.string());
  while (reader.next()) {
    cutter.cut(text, true, onRecord);
    cutter.dropCut(text);
  }
  cutter.cut(text, false, onRecord);
  return reader.identity();
}

// The same for a caller that reads only the first wanted items of each record: the
// records are found by their starts, and only those items are cut. A file that does
// not make whole records is read again by the record loop, which throws what is
// wrong, where, exactly as for any other table.
template <class OnRecord>
FileIdentity forEachRecordsLeadingItemsInFile(const std::filesystem::path& file, int itemsPerRecord,
                                              int wanted, OnRecord&& onRecord) {
  {
    std::string text;
    DecodedFileReader reader(file, text);
    LeadingItemsCutter cutter(itemsPerRecord, wanted);
    while (reader.next()) {
      cutter.cut(text, true, onRecord);
      cutter.dropCut(text);
    }
    if (cutter.cut(text, false, onRecord)) return reader.identity();
  }
  forEachRecordInFileKeepingNothing(file, itemsPerRecord, [](const std::string_view*) {});
  // The second reading made whole records of what the first did not.
  throw FileError(kFileChanged, file.string() + " changed while it was read: its records differ");
}

}  // namespace db
