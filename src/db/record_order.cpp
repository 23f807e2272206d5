/*
 * Keeps two lists in step: entry k of starts_ is the sum of the counts of the runs before k, and
 * size_ is the sum of them all. Edits first find the run a position falls in, then split, shrink
 * or drop it, and last move the later starts by one. No run is empty, no identity appears twice,
 * and neighbours that follow on are joined.
 */
#include "db/record_order.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace db {

size_t RecordOrder::runAt(size_t position) const {
  if (position >= size_)
    throw std::out_of_range("the order has no position " + std::to_string(position));
  // The last start not above position marks its run: with starts 0, 5, 9, position 5 gives index 2
  // here, so run 1.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
  return static_cast<size_t>(after - starts_.begin()) - 1;
}

RecordId RecordOrder::atRun(size_t position) const {
  const size_t k = runAt(position);
  return RecordId{runs_[k].first + static_cast<uint32_t>(position - starts_[k])};
}

size_t RecordOrder::find(RecordId id) const {
  const uint32_t i = indexOf(id);
  for (size_t k = 0; k < runs_.size(); ++k) {
    // Subtracting after the first test cannot wrap. Runs stand in position order, not identity
    // order, so a binary search would not work.
    if (i >= runs_[k].first && i - runs_[k].first < runs_[k].count)
      return starts_[k] + (i - runs_[k].first);
  }
  return size_;
}

void RecordOrder::assignFirst(size_t count) {
  clear();
  if (count == 0) return;
  runs_.push_back({0, static_cast<uint32_t>(count)});
  starts_.push_back(0);
  size_ = count;
}

void RecordOrder::append(RecordId id) {
  insert(size_, id);
}

void RecordOrder::shiftStartsFrom(size_t k, bool up) {
  for (size_t j = k; j < starts_.size(); ++j) starts_[j] = up ? starts_[j] + 1 : starts_[j] - 1;
}

void RecordOrder::joinWithNext(size_t k) {
  if (k + 1 >= runs_.size() || runs_[k].first + runs_[k].count != runs_[k + 1].first) return;
  runs_[k].count += runs_[k + 1].count;
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(k) + 1);
  starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(k) + 1);
}

// Both checks come before any change. Example: putting 20 at position 4 of the run 0 to 9 leaves
// runs 0 to 3, 20, and 4 to 9, with starts 0, 4, 5.
void RecordOrder::insert(size_t position, RecordId id) {
  if (position > size_)
    throw std::out_of_range("the order has no position " + std::to_string(position));
  if (find(id) != size_)
    throw std::invalid_argument("record " + std::to_string(indexOf(id)) + " is in the order");
  // The new run goes at index k; a run holding position across it is split first.
  size_t k = runs_.size();
  if (position < size_) {
    k = runAt(position);
    const uint32_t into = static_cast<uint32_t>(position - starts_[k]);
    if (into > 0) {
      const Run tail{runs_[k].first + into, runs_[k].count - into};
      runs_[k].count = into;
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(k) + 1, tail);
      // The tail starts at position only until shiftStartsFrom below moves it past the new record.
      starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                     static_cast<uint32_t>(position));
      ++k;
    }
  }
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(k), Run{indexOf(id), 1});
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(k), static_cast<uint32_t>(position));
  ++size_;
  shiftStartsFrom(k + 1, true);
  // Joining forwards first keeps index k valid for the join backwards.
  joinWithNext(k);
  if (k > 0) joinWithNext(k - 1);
}

RecordId RecordOrder::remove(size_t position) {
  const size_t k = runAt(position);
  const uint32_t into = static_cast<uint32_t>(position - starts_[k]);
  const RecordId id{runs_[k].first + into};
  Run& run = runs_[k];
  --size_;
  // Only the loss of a whole run can bring two matching neighbours together: taking 9 out of 0 to
  // 4, 9, 5 to 7 leaves 0 to 7.
  if (run.count == 1) {
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(k));
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(k));
    shiftStartsFrom(k, false);
    if (k > 0) joinWithNext(k - 1);
    return id;
  }
  if (into == 0) {
    ++run.first;
    --run.count;
  } else if (into == run.count - 1) {
    --run.count;
  } else {
    // The tail is worked out before run.count changes, and run is not used after the insert, which
    // may move the runs.
    const Run tail{run.first + into + 1, run.count - into - 1};
    run.count = into;
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(k) + 1, tail);
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                   static_cast<uint32_t>(position + 1));
  }
  shiftStartsFrom(k + 1, false);
  return id;
}

void RecordOrder::clear() {
  runs_.clear();
  starts_.clear();
  size_ = 0;
}

// Comparing runs is enough: joined runs give each order one form, and starts_ follows from the
// counts.
bool operator==(const RecordOrder& a, const RecordOrder& b) {
  if (a.size_ != b.size_ || a.runs_.size() != b.runs_.size()) return false;
  for (size_t k = 0; k < a.runs_.size(); ++k) {
    if (a.runs_[k].first != b.runs_[k].first || a.runs_[k].count != b.runs_[k].count) return false;
  }
  return true;
}

}  // namespace db
