#include "db/piece_writer.h"

#include <string>

#include "db/content_hash.h"
#include "db/system_file.h"

namespace db {
namespace {

constexpr size_t kGather = 1 << 20;

// Thrown through the producer to stop it; no std::exception, so that a producer
// catching its own failures lets it pass.
struct WriteStopped {};

}  // namespace

PiecesWritten writePieces(int fd, off_t offset, const ByteProducer& produce) {
  PiecesWritten result;
  ContentHash hash;
  std::string gathered;
  gathered.reserve(kGather);
  const auto writeOut = [&](std::string_view bytes) {
    result.error = writeFully(fd, bytes, offset + result.bytes);
    if (result.error != 0) throw WriteStopped{};
    result.bytes += static_cast<off_t>(bytes.size());
    hash.add(bytes);
  };
  try {
    produce([&](std::string_view piece) {
      if (gathered.size() + piece.size() > kGather && !gathered.empty()) {
        writeOut(gathered);
        gathered.clear();
      }
      if (piece.size() >= kGather)
        writeOut(piece);
      else
        gathered.append(piece);
    });
    if (!gathered.empty()) writeOut(gathered);
  } catch (const WriteStopped&) {
  }
  result.hash = hash.value();
  return result;
}

}  // namespace db
