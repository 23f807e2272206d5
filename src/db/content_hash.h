#pragma once
// A fast 64-bit hash of a file's bytes (the XXH64 function, seed 0), fed in pieces
// of any size: hashing A and then B gives the same value as hashing A + B, so the
// bytes can be hashed while they are read or written, and "old bytes + appended
// line" can be checked without reading the old bytes again. Four independent lanes
// of 8-byte words keep it at several GB/s. Not a cryptographic hash: it tells a
// change by another program, not a change made to collide.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace db {

class ContentHash {
 public:
  ContentHash();
  // Feeds the next bytes.
  void add(std::string_view bytes);
  // The hash of every byte fed so far; more bytes may follow.
  uint64_t value() const;
  // How many bytes were fed.
  uint64_t length() const { return length_; }

  // The hash of bytes in one call.
  static uint64_t of(std::string_view bytes);

 private:
  uint64_t lanes_[4];
  unsigned char pending_[32];  // the start of a stripe that the next bytes complete
  size_t pendingSize_ = 0;
  uint64_t length_ = 0;
};

}  // namespace db
