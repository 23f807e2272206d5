#pragma once
// Where each record of a loaded text begins, ascending, in about a byte a record
// instead of four: a record's start is kept as the gap from the one before it, and
// one start in every 64 is kept whole, so that any start is found from the nearest
// whole one with at most 63 additions. A gap of 256 bytes or more (a long record, a
// comment) is kept whole beside the bytes. A million records cost 1.1 MB, not 4.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace db {

class RecordStarts {
 public:
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // i is 0 … size() - 1.
  uint32_t at(size_t i) const;
  // Appends the start of the next record: no lower than the last one.
  void add(uint32_t start);
  // Appends other's starts after this one's; no lower than the last one.
  void append(const RecordStarts& other);
  void reserve(size_t records);
  void clear();
  std::vector<uint32_t> all() const;

  friend bool operator==(const RecordStarts& a, const RecordStarts& b);

  // Walks the starts from one on, as a save or a scan of every record does, at the
  // cost of one addition a step.
  class Cursor {
   public:
    Cursor(const RecordStarts& starts, size_t i);
    size_t index() const { return i_; }
    uint32_t start() const { return start_; }
    // To the next record; i must be below size() - 1.
    void next();

   private:
    const RecordStarts* starts_;
    size_t i_;
    uint32_t start_;
    size_t wideAt_;  // the first of wide_ not yet passed
  };

 private:
  static constexpr size_t kBlock = 64;
  static constexpr unsigned kWideGap = 0;  // the gap is kept in wide_

  size_t firstWideFrom(size_t i) const;

  size_t count_ = 0;
  uint32_t last_ = 0;
  std::vector<uint32_t> whole_;  // the start of records 0, 64, 128 …
  std::vector<uint8_t> gaps_;    // record i's start minus record i - 1's (entry 0 unused)
  std::vector<std::pair<uint32_t, uint32_t>> wide_;  // (record, gap), ascending; with
                                                     // 32-bit records: a text is under 4 GiB
};

}  // namespace db
