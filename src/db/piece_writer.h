#pragma once
// Runs a producer and writes what it hands out into a file from a given offset,
// gathered into large writes, each one checked.
#include <sys/types.h>

#include <cstdint>

#include "db/byte_producer.h"

namespace db {

struct PiecesWritten {
  int error = 0;      // the errno that stopped the writing, or 0
  off_t bytes = 0;    // how many bytes reached the file
  uint64_t hash = 0;  // ContentHash of those bytes
};

// Exceptions of the producer pass through; a failed write stops the producer.
PiecesWritten writePieces(int fd, off_t offset, const ByteProducer& produce);

}  // namespace db
