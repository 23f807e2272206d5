#pragma once
// Another program writing a file while the editor reads it: a step of that
// program runs each time a reader of the data layer is between two pieces of a
// file (after its first piece), for as long as the object lives. Needs skilldb_db.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "db/regular_file_reader.h"

namespace testsupport {

class WriterBetweenPieces {
 public:
  // step gets the number of the call, from 1.
  explicit WriterBetweenPieces(std::function<void(int call)> step) {
    db::setBetweenPiecesHookForTesting([this, step = std::move(step)] { step(++calls_); });
  }
  ~WriterBetweenPieces() { db::setBetweenPiecesHookForTesting(nullptr); }
  WriterBetweenPieces(const WriterBetweenPieces&) = delete;
  WriterBetweenPieces& operator=(const WriterBetweenPieces&) = delete;

  int calls() const { return calls_; }

 private:
  int calls_ = 0;
};

// Gives the file a modification time of seconds since the epoch, its bytes kept:
// what a writer that rewrote the same bytes leaves.
inline void setModificationTime(const std::filesystem::path& file, time_t seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
    throw std::runtime_error("cannot set the time of " + file.string());
}

}  // namespace testsupport
