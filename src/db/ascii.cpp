#include "db/ascii.h"

#include <cstdint>
#include <cstring>

namespace db {

bool isAscii(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = 0;
  uint64_t high = 0;
  // Eight bytes at a time; a long text is given up on at the next 4 KiB once a
  // byte above ASCII has been seen.
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    high |= word;
    if ((i & 0xFFF) == 0 && (high & kHighBits)) return false;
  }
  if (high & kHighBits) return false;
  for (; i < n; ++i) {
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  }
  return true;
}

}  // namespace db
