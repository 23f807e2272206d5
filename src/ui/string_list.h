#pragma once
// An ordered list of texts kept in one buffer, so that a list of a million
// entries costs a few bytes of bookkeeping per entry and no allocation each.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class StringList {
 public:
  int32_t size() const { return static_cast<int32_t>(spans_.size()); }
  // i must be 0 … size() - 1.
  std::string_view at(int32_t i) const {
    const Span& s = spans_[static_cast<size_t>(i)];
    return std::string_view(bytes_.data() + s.start, s.length);
  }
  void append(std::string_view text);
  void insert(int32_t i, std::string_view text);
  void erase(int32_t i);
  void set(int32_t i, std::string_view text);
  void clear();
  void reserve(int32_t entries, size_t bytes);

 private:
  struct Span {
    uint32_t start;
    uint32_t length;
  };
  Span store(std::string_view text);

  std::string bytes_;
  std::vector<Span> spans_;
  size_t unusedBytes_ = 0;  // bytes of entries that were replaced or erased
};

}  // namespace ui
