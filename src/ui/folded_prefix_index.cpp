#include "ui/folded_prefix_index.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "db/case_fold.h"

namespace ui {

FoldedPrefixIndex::FoldedPrefixIndex(int32_t count,
                                     const std::function<std::string_view(int32_t)>& entry) {
  foldedEnds_.reserve(size_t(count));
  for (int32_t row = 0; row < count; ++row) {
    foldedBytes_ += db::foldCase(entry(row));
    foldedEnds_.push_back(uint32_t(foldedBytes_.size()));
  }

  std::vector<int32_t> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [this](int32_t a, int32_t b) { return folded(a) < folded(b); });
  // The sorted order groups the texts by their first byte, the empty ones first.
  size_t place = 0;
  while (place < order.size() && folded(order[place]).empty()) ++place;
  for (size_t byte = 0; byte <= 256; ++byte) {
    while (place < order.size() && static_cast<unsigned char>(folded(order[place])[0]) < byte)
      ++place;
    byFirstByte_[byte] = static_cast<uint32_t>(place);
  }
  sorted_ = std::move(order);
}

std::string_view FoldedPrefixIndex::folded(int32_t row) const {
  const uint32_t begin = row == 0 ? 0 : foldedEnds_[size_t(row) - 1];
  return std::string_view(foldedBytes_).substr(begin, foldedEnds_[size_t(row)] - begin);
}

int32_t FoldedPrefixIndex::find(std::string_view prefix, int32_t from, bool wrap) const {
  const std::vector<int32_t>& sorted = sorted_;
  const std::string key = db::foldCase(prefix);
  // Every entry starts with the empty text (a view starts its search afresh with
  // it): the row itself, without a look at every entry.
  if (key.empty()) {
    const auto count = static_cast<int32_t>(sorted.size());
    const int32_t row = std::max(from, 0);
    if (row < count) return row;
    return wrap && count > 0 ? 0 : -1;
  }
  const auto head = [this, &key](int32_t row) { return folded(row).substr(0, key.size()); };
  // The places of the sorted order whose text starts with the key: [low, high),
  // looked for among those with the key's first byte; a key of one byte is all of them.
  const auto byte = static_cast<unsigned char>(key[0]);
  size_t low = byFirstByte_[byte];
  size_t high = byFirstByte_[size_t{byte} + 1];
  if (key.size() > 1) {
    const auto begin = sorted.begin() + std::ptrdiff_t(low);
    const auto end = sorted.begin() + std::ptrdiff_t(high);
    const auto matching =
        std::partition_point(begin, end, [&](int32_t row) { return head(row) < key; });
    high =
        size_t(std::partition_point(matching, end, [&](int32_t row) { return head(row) == key; }) -
               sorted.begin());
    low = size_t(matching - sorted.begin());
  }

  constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
  int32_t atOrAfter = kNone;  // the first matching row at or after from
  int32_t first = kNone;      // the first matching row of all
  for (size_t place = low; place < high; ++place) {
    const int32_t row = sorted[place];
    first = std::min(first, row);
    if (row >= from) atOrAfter = std::min(atOrAfter, row);
  }
  if (atOrAfter != kNone) return atOrAfter;
  return wrap && first != kNone ? first : -1;
}

}  // namespace ui
