#pragma once
// An ordered list of texts kept one after the other in one buffer, so that a list
// of a million entries costs four bytes of bookkeeping per entry (where each ends)
// and no allocation each. Appending costs the text; inserting, erasing or
// replacing an entry moves the texts and ends after it, as a vector's insert does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace db {

class StringList {
 public:
  int32_t size() const { return static_cast<int32_t>(ends_.size()); }
  // i must be 0 … size() - 1.
  std::string_view at(int32_t i) const {
    const uint32_t start = startOf(i);
    return std::string_view(bytes_.data() + start, ends_[static_cast<size_t>(i)] - start);
  }
  // Entry i, or the empty text for any index outside the list.
  std::string_view atOrEmpty(int32_t i) const {
    return i >= 0 && i < size() ? at(i) : std::string_view();
  }
  void append(std::string_view text);
  void insert(int32_t i, std::string_view text);
  void erase(int32_t i);
  void set(int32_t i, std::string_view text);
  void clear();
  void reserve(int32_t entries, size_t bytes);

 private:
  uint32_t startOf(int32_t i) const { return i == 0 ? 0 : ends_[static_cast<size_t>(i) - 1]; }
  // Replaces the bytes of entries first … (nothing when length is 0) with text,
  // moving the ends from entry first on by the change in length.
  void replaceBytes(int32_t first, uint32_t length, std::string_view text);
  void checkRoomFor(size_t moreBytes) const;

  std::string bytes_;
  std::vector<uint32_t> ends_;  // entry i is bytes_[ends_[i - 1] (0 for i = 0) … ends_[i])
};

}  // namespace db
