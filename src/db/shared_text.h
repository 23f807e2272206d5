#pragma once
// Text that never changes once made, shared by whoever holds a copy: the loaded
// text of a table and the snapshots taken of it for a save. Made from a string, or
// from storage the caller has just written (a large file decoded on several
// threads goes straight into it, without the storage being cleared first).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace db {

class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::string text) {
    auto owned = std::make_shared<const std::string>(std::move(text));
    view_ = *owned;
    owner_ = std::move(owned);
  }
  // Takes bytes[0 … size), every one of which the caller has written.
  SharedText(std::shared_ptr<const char> bytes, size_t size)
      : owner_(bytes), view_(bytes.get(), size) {}
  // Storage for a text of size bytes that the caller is to write, for the
  // constructor above; a large one in huge pages where the system has them, so
  // that writing it takes a page fault every 2 MiB instead of every 4 KiB.
  static std::shared_ptr<char> storage(size_t size);

  std::string_view view() const { return view_; }

 private:
  std::shared_ptr<const void> owner_;
  std::string_view view_{"", 0};
};

}  // namespace db
