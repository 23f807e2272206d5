#pragma once
// The order of a table's records: position p (0 …) holds the record whose
// identity is at(p). Kept as runs of consecutive identities, so that a table as
// loaded is one run whatever its size, and taking a record out or putting one back
// splits or joins runs: its cost follows the number of runs, never of records.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace db {

// A record's identity, fixed for the life of its table (until the next load): the
// records of the loaded text are 0 … n - 1 in text order, those added afterwards
// n, n + 1 … in the order they were added. A position is where a record stands
// now; the identity stays when records before it come and go.
enum class RecordId : uint32_t {};

inline uint32_t indexOf(RecordId id) {
  return static_cast<uint32_t>(id);
}

class RecordOrder {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // position is 0 … size() - 1 (std::out_of_range otherwise).
  RecordId at(size_t position) const {
    if (runs_.size() == 1 && position < size_) return RecordId{runs_[0].first + uint32_t(position)};
    return atRun(position);
  }
  // The position of id, or size() when the order does not hold it.
  size_t find(RecordId id) const;

  // 0 … count - 1, in that order: a table as loaded.
  void assignFirst(size_t count);
  void append(RecordId id);
  // Puts id before the record at position (at the end for size()); the order must
  // not hold id already (std::invalid_argument otherwise, nothing changed).
  void insert(size_t position, RecordId id);
  // Takes the record at position out and returns its identity.
  RecordId remove(size_t position);
  void clear();

  // Each run of consecutive identities, in order: run(first, count).
  template <class Run>
  void forEachRun(Run&& run) const {
    for (const auto& r : runs_) run(RecordId{r.first}, r.count);
  }
  size_t runCount() const { return runs_.size(); }

  friend bool operator==(const RecordOrder& a, const RecordOrder& b);

 private:
  struct Run {
    uint32_t first;  // identity of the run's first record
    uint32_t count;
  };
  RecordId atRun(size_t position) const;
  // The run holding position (position < size()).
  size_t runAt(size_t position) const;
  // Joins run k with the one after it where their identities follow on.
  void joinWithNext(size_t k);
  // One position later (up) or earlier for runs k and after.
  void shiftStartsFrom(size_t k, bool up);

  std::vector<Run> runs_;
  std::vector<uint32_t> starts_;  // the position of each run's first record
  size_t size_ = 0;
};

}  // namespace db
