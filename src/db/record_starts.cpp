/*
 * Packs ascending starts into three lists that add and append extend together: a byte per record,
 * a whole start per block, and the gaps a byte cannot hold. Reading one start sums bytes from its
 * block's whole start, then adds the wide gaps in that stretch; a Cursor instead carries a running
 * sum and its place in wide_.
 */
#include "db/record_starts.h"

#include <algorithm>
#include <stdexcept>

namespace db {

void RecordStarts::add(uint32_t start) {
  if (count_ > 0 && start < last_) throw std::invalid_argument("record starts must ascend");
  if (count_ % kBlock == 0) whole_.push_back(start);
  if (count_ == 0) {
    gaps_.push_back(0);
  } else {
    const uint32_t gap = start - last_;
    // A gap of 0 goes to wide_ too, since the byte 0 is the marker: starts 10, 300, 300, 310 give
    // bytes 0, 0, 0, 10 and wide entries (1, 290), (2, 0).
    if (gap == kWideGap || gap > UINT8_MAX) {
      gaps_.push_back(kWideGap);
      wide_.emplace_back(static_cast<uint32_t>(count_), gap);
    } else {
      gaps_.push_back(static_cast<uint8_t>(gap));
    }
  }
  last_ = start;
  ++count_;
}

void RecordStarts::append(const RecordStarts& other) {
  if (other.empty()) return;
  const size_t base = count_;  // where other's first record goes
  reserve(count_ + other.count_);
  // Going through add checks the order and works out the one gap that differs, from this one's
  // last start to other's first.
  add(other.whole_[0]);
  // The rest keep their gaps; only the whole starts fall at other places.
  gaps_.insert(gaps_.end(), other.gaps_.begin() + 1, other.gaps_.end());
  for (const auto& [record, gap] : other.wide_)
    wide_.emplace_back(static_cast<uint32_t>(base + record), gap);
  uint32_t start = last_;
  size_t wide = 0;
  for (size_t j = 1; j < other.count_; ++j) {
    const uint8_t gap = other.gaps_[j];
    start += gap != kWideGap ? gap : other.wide_[wide++].second;
    // With base 100, other's record 28 becomes record 128 and needs a whole start.
    if ((base + j) % kBlock == 0) whole_.push_back(start);
  }
  last_ = start;
  count_ = base + other.count_;
}

void RecordStarts::reserve(size_t records) {
  gaps_.reserve(records);
  whole_.reserve((records + kBlock - 1) / kBlock);
}

void RecordStarts::clear() {
  *this = RecordStarts();
}

size_t RecordStarts::firstWideFrom(size_t i) const {
  const auto found =
      std::lower_bound(wide_.begin(), wide_.end(), std::make_pair(uint32_t(i), 0u),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
  return static_cast<size_t>(found - wide_.begin());
}

uint32_t RecordStarts::at(size_t i) const {
  if (i >= count_) throw std::out_of_range("no record start " + std::to_string(i));
  const size_t first = i / kBlock * kBlock;
  uint32_t start = whole_[i / kBlock];
  // A wide gap's byte is 0 and adds nothing here: the loop has no branch, and the
  // compiler sums many bytes at a time.
  uint32_t wide = 0;
  for (size_t j = first + 1; j <= i; ++j) {
    start += gaps_[j];
    wide += gaps_[j] == kWideGap;
  }
  if (wide > 0) {
    // wide_ ascends by record, so the wide gaps counted above lie side by side from here.
    const size_t from = firstWideFrom(first + 1);
    for (size_t k = 0; k < wide; ++k) start += wide_[from + k].second;
  }
  return start;
}

std::vector<uint32_t> RecordStarts::all() const {
  std::vector<uint32_t> starts;
  if (empty()) return starts;
  starts.reserve(count_);
  for (Cursor at(*this, 0);; at.next()) {
    starts.push_back(at.start());
    // Stops before next(), which would read a byte past the last record.
    if (at.index() + 1 == count_) break;
  }
  return starts;
}

bool operator==(const RecordStarts& a, const RecordStarts& b) {
  return a.count_ == b.count_ && a.whole_ == b.whole_ && a.gaps_ == b.gaps_ && a.wide_ == b.wide_;
}

// start_ already includes record i's gap, so the wide entries begin at i + 1. The cursor points to
// starts, which must outlive it.
RecordStarts::Cursor::Cursor(const RecordStarts& starts, size_t i)
    : starts_(&starts), i_(i), start_(starts.at(i)), wideAt_(starts.firstWideFrom(i + 1)) {}

void RecordStarts::Cursor::next() {
  ++i_;
  const uint8_t gap = starts_->gaps_[i_];
  if (gap != kWideGap) {
    start_ += gap;
  } else {
    start_ += starts_->wide_[wideAt_++].second;
  }
}

}  // namespace db
