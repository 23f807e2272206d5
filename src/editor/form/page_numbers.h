#pragma once
// Where a record stands among the pages of the window.
#include <cstdint>

namespace editor {

// Page p shows record p + 1: record 1, the file's header, is never shown.
inline constexpr int32_t kFirstPage = 1;
constexpr int32_t recordOfPage(int32_t page) {
  return page + 1;
}
constexpr int32_t pageOfRecord(int32_t record) {
  return record - 1;
}

}  // namespace editor
