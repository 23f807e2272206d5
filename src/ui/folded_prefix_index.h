#pragma once
// A search of a list's entries by the start of their text, letter case ignored,
// as a list's keyboard search asks it: the first entry at or after a row whose
// text starts with what the user typed, wrapping round to the top. The entries
// are folded once and sorted; those starting with a prefix are then one range of
// that order, whose rows are read for the first one at or after the row; the
// range of the texts that begin with each byte is kept, so a first letter needs
// no search for its range. A search costs a few binary searches and a look at
// each row that matches, the empty text (which every entry starts with) none; the
// index costs the folded texts and a row number each.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class FoldedPrefixIndex {
 public:
  // The entries 0 … count - 1, each read once.
  FoldedPrefixIndex(int32_t count, const std::function<std::string_view(int32_t)>& entry);

  // The first entry at or after from whose text starts with prefix, letter case
  // ignored; with wrap, the search goes on from entry 0. -1 when none matches.
  int32_t find(std::string_view prefix, int32_t from, bool wrap) const;

 private:
  std::string_view folded(int32_t row) const;

  std::string foldedBytes_;
  std::vector<uint32_t> foldedEnds_;  // foldedBytes_ of row r: [ends[r-1], ends[r])
  // The places of the sorted order whose text begins with byte b: [by[b], by[b + 1]).
  std::array<uint32_t, 257> byFirstByte_{};
  std::vector<int32_t> sorted_;  // the rows by their folded text, equal ones in list order
};

}  // namespace ui
