/*
 * Hashes bytes in 32-byte stripes, each spread over four lanes. add() feeds whole stripes to the
 * lanes and keeps the rest in pending_, so fewer than 32 bytes wait between calls. value() merges
 * the lanes, mixes in the length and the waiting bytes, and changes no state. All arithmetic
 * relies on unsigned wraparound.
 */
#include "db/content_hash.h"

#include <algorithm>
#include <cstring>

namespace db {
namespace {

constexpr uint64_t kPrime1 = 11400714785074694791ULL;
constexpr uint64_t kPrime2 = 14029467366897019727ULL;
constexpr uint64_t kPrime3 = 1609587929392839161ULL;
constexpr uint64_t kPrime4 = 9650029242287828579ULL;
constexpr uint64_t kPrime5 = 2870177450012600261ULL;
constexpr size_t kStripe = 32;

inline uint64_t rotateLeft(uint64_t value, int bits) {
  // bits must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
  return (value << bits) | (value >> (64 - bits));
}

// A little-endian word, whatever the machine's byte order.
template <class Word>
inline Word load(const unsigned char* p) {
  Word value;
  // Copied because p may not be aligned for Word.
  std::memcpy(&value, p, sizeof value);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  if constexpr (sizeof(Word) == 8)
    value = __builtin_bswap64(value);
  else
    value = __builtin_bswap32(value);
#endif
  return value;
}

inline uint64_t mixWord(uint64_t lane, uint64_t word) {
  lane += word * kPrime2;
  return rotateLeft(lane, 31) * kPrime1;
}

inline uint64_t mergeLane(uint64_t hash, uint64_t lane) {
  hash ^= mixWord(0, lane);
  return hash * kPrime1 + kPrime4;
}

// Feeds whole stripes; returns where the unused rest begins.
const unsigned char* addStripes(uint64_t* lanes, const unsigned char* p, const unsigned char* end) {
  uint64_t a = lanes[0], b = lanes[1], c = lanes[2], d = lanes[3];
  while (end - p >= static_cast<ptrdiff_t>(kStripe)) {
    a = mixWord(a, load<uint64_t>(p));
    b = mixWord(b, load<uint64_t>(p + 8));
    c = mixWord(c, load<uint64_t>(p + 16));
    d = mixWord(d, load<uint64_t>(p + 24));
    p += kStripe;
  }
  lanes[0] = a, lanes[1] = b, lanes[2] = c, lanes[3] = d;
  return p;
}

}  // namespace

ContentHash::ContentHash() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1}, pending_{} {}

void ContentHash::add(std::string_view bytes) {
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = p + bytes.size();
  length_ += bytes.size();
  if (pendingSize_ > 0) {
    // Fed 10 bytes and then 30, the second call takes 22 to fill the stripe and leaves 8 pending.
    const size_t taken = std::min(kStripe - pendingSize_, bytes.size());
    std::memcpy(pending_ + pendingSize_, p, taken);
    pendingSize_ += taken;
    p += taken;
    // Going on with an unfilled stripe would reset pendingSize_ and lose the bytes just stored.
    if (pendingSize_ < kStripe) return;
    addStripes(lanes_, pending_, pending_ + kStripe);
    pendingSize_ = 0;
  }
  p = addStripes(lanes_, p, end);
  pendingSize_ = static_cast<size_t>(end - p);
  if (pendingSize_ > 0) std::memcpy(pending_, p, pendingSize_);
}

uint64_t ContentHash::value() const {
  uint64_t hash;
  // The total length decides, not pendingSize_: below 32 bytes no stripe has reached the lanes, so
  // they hold only their starting values.
  if (length_ >= kStripe) {
    hash = rotateLeft(lanes_[0], 1) + rotateLeft(lanes_[1], 7) + rotateLeft(lanes_[2], 12) +
           rotateLeft(lanes_[3], 18);
    for (uint64_t lane : lanes_) hash = mergeLane(hash, lane);
  } else {
    hash = kPrime5;
  }
  hash += length_;
  const unsigned char* p = pending_;
  const unsigned char* end = pending_ + pendingSize_;
  // The rest goes in by falling word size: 15 bytes make one 8-byte word, one 4-byte word and
  // three single bytes.
  for (; end - p >= 8; p += 8) {
    hash ^= mixWord(0, load<uint64_t>(p));
    hash = rotateLeft(hash, 27) * kPrime1 + kPrime4;
  }
  if (end - p >= 4) {
    hash ^= static_cast<uint64_t>(load<uint32_t>(p)) * kPrime1;
    hash = rotateLeft(hash, 23) * kPrime2 + kPrime3;
    p += 4;
  }
  for (; p < end; ++p) {
    hash ^= *p * kPrime5;
    hash = rotateLeft(hash, 11) * kPrime1;
  }
  // The closing shifts and multiplications let high bits affect low ones; their order and
  // constants are part of the hash's value.
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

uint64_t ContentHash::of(std::string_view bytes) {
  ContentHash hash;
  hash.add(bytes);
  return hash.value();
}

}  // namespace db
