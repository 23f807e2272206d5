#pragma once
// The marks of a list's entries (ListBox::setEntryMark): a byte for each entry up
// to the last one marked, naming one of the few descriptions, so that a million
// marked rows (a replacement across records) cost a megabyte and no text each,
// and entries coming and going before them move them by one memmove.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class EntryMarks {
 public:
  // The mark of entry i; empty for none.
  std::string_view at(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= of_.size() || of_[static_cast<size_t>(i)] == 0)
      return {};
    return descriptions_[of_[static_cast<size_t>(i)] - 1u];
  }
  bool empty() const { return marked_ == 0; }
  // Marks entry i with description, or takes its mark away (empty); returns
  // whether that changed its mark.
  bool set(int32_t i, std::string_view description) {
    if (i < 0) return false;
    const auto at = static_cast<size_t>(i);
    if (description.empty()) {
      if (at >= of_.size() || of_[at] == 0) return false;
      of_[at] = 0;
      --marked_;
      return true;
    }
    const uint8_t k = kindOf(description);
    if (at >= of_.size()) of_.resize(at + 1, 0);
    if (of_[at] == k) return false;
    if (of_[at] == 0) ++marked_;
    of_[at] = k;
    return true;
  }
  // Entry i was inserted (the marks from i on move down) or removed (its mark
  // goes, those after it move up).
  void inserted(int32_t i) {
    if (i >= 0 && static_cast<size_t>(i) < of_.size()) of_.insert(of_.begin() + i, 0);
  }
  void removed(int32_t i) {
    set(i, {});
    if (i >= 0 && static_cast<size_t>(i) < of_.size()) of_.erase(of_.begin() + i);
  }
  void clear() {
    of_.clear();
    marked_ = 0;
  }

 private:
  // The number of a description, 1 …; a list shows only a few kinds of marks.
  uint8_t kindOf(std::string_view description) {
    for (size_t k = 0; k < descriptions_.size(); ++k)
      if (descriptions_[k] == description) return static_cast<uint8_t>(k + 1);
    if (descriptions_.size() == 255) descriptions_.pop_back();  // never in this editor
    descriptions_.emplace_back(description);
    return static_cast<uint8_t>(descriptions_.size());
  }

  std::vector<uint8_t> of_;  // by entry: 0 none, k descriptions_[k - 1]
  std::vector<std::string> descriptions_;
  size_t marked_ = 0;
};

}  // namespace ui
