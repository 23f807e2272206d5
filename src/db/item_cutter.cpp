#include "db/item_cutter.h"

#include <array>

namespace db {

namespace {

// kSetBitInByte[b][k]: where in byte b its set bit with k set bits below it is.
constexpr std::array<std::array<uint8_t, 8>, 256> setBitsInBytes() {
  std::array<std::array<uint8_t, 8>, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    int k = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if ((byte >> bit) & 1) table[byte][k++] = static_cast<uint8_t>(bit);
    }
  }
  return table;
}
constexpr auto kSetBitInByte = setBitsInBytes();

}  // namespace

int positionOfSetBit(uint64_t bits, uint64_t upTo, int k) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  // (count | 0x80) - (k + 1) keeps a byte's high bit where its running count is
  // above k; counts stay below 0x80, so no byte borrows from the next.
  const uint64_t above = ((upTo | kHigh) - kOnes * static_cast<uint64_t>(k + 1)) & kHigh;
  const int byte = __builtin_ctzll(above) >> 3;
  const int below = byte == 0 ? 0 : static_cast<int>((upTo >> (8 * byte - 8)) & 0xFF);
  return 8 * byte + kSetBitInByte[(bits >> (8 * byte)) & 0xFF][k - below];
}

}  // namespace db
