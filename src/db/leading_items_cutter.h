#pragma once
// Cuts only the first items of each record from a text that grows at its end, as it
// is decoded piece by piece: the records are found by their starts (RecordStartCutter),
// without cutting the items that nobody reads. A text that does not make whole
// records is only told; the record loop (record_loop.h) says where and why.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "db/item_cutter.h"

namespace db {

class LeadingItemsCutter {
 public:
  // Records of itemsPerRecord items, of which the first wanted are handed out.
  LeadingItemsCutter(int itemsPerRecord, int wanted)
      : cutter_(nullptr, itemsPerRecord, collect_), items_(static_cast<size_t>(wanted)) {}
  LeadingItemsCutter(const LeadingItemsCutter&) = delete;
  LeadingItemsCutter& operator=(const LeadingItemsCutter&) = delete;

  // Hands each record that text now completes to onRecord(items), its first wanted
  // items. While more is true the text may still grow. With more false the text is
  // whole: false when it does not make whole records of itemsPerRecord items the
  // way the record loop takes them (or holds more than it counts), true otherwise.
  template <class OnRecord>
  bool cut(const std::string& text, bool more, OnRecord&& onRecord) {
    cutter_.moveTo(text.data(), 0);
    bool whole = true;
    if (more) {
      cutter_.grow(text.size());
    } else {
      whole = cutter_.finish(text.size());
    }
    for (const size_t start : starts_) {
      if (started_) handOut(text, start, onRecord);
      started_ = true;
    }
    starts_.clear();
    if (more) return true;
    if (!whole) return text.empty() && !started_;  // an empty text has no records
    handOut(text, text.size(), onRecord);
    return !tooMany_;
  }

  // Drops from the front of text the records handed out so far, but for their last
  // few bytes, which tell whether the text ends with a blank line.
  void dropCut(std::string& text) {
    constexpr size_t kKept = 3;
    if (pending_ <= kKept) return;
    const size_t dropped = pending_ - kKept;
    text.erase(0, dropped);
    cutter_.moveTo(text.data(), dropped);
    pending_ = kKept;
  }

 private:
  struct Collect {
    std::vector<size_t>* starts;
    void operator()(size_t start) const { starts->push_back(start); }
  };

  // Hands out the record from pending_ to end.
  template <class OnRecord>
  void handOut(const std::string& text, size_t end, OnRecord& onRecord) {
    if (count_ == std::numeric_limits<int32_t>::max()) {
      tooMany_ = true;
      return;
    }
    size_t pos = pending_;
    cutItems(text, pos, static_cast<int>(items_.size()), items_.data());
    ++count_;
    pending_ = end;
    onRecord(static_cast<const std::string_view*>(items_.data()));
  }

  std::vector<size_t> starts_;  // found by the last cut, not handed out yet
  Collect collect_{&starts_};
  RecordStartCutter<Collect> cutter_;
  std::vector<std::string_view> items_;
  size_t pending_ = 0;    // where the record not handed out yet begins
  bool started_ = false;  // the first start (0) was seen
  int32_t count_ = 0;
  bool tooMany_ = false;
};

}  // namespace db
