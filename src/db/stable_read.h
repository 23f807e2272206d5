#pragma once
// A load that is sure of what it read: a file that changed while it was read
// (another program still writing it) is read again, a few times, before the
// change is reported. The caller's load must build into fresh storage each time,
// so that nothing of an unfinished reading is kept.
#include <chrono>
#include <string>
#include <thread>

#include "db/error_number.h"

namespace db {

inline constexpr int kReadAttempts = 4;

// Runs read() until it returns without a kFileChanged failure, at most kReadAttempts
// times, pausing a little longer before each new reading so that a writer can
// finish; the last reading's kFileChanged goes out to the caller.
template <class Read>
auto readUntilStable(Read&& read) -> decltype(read()) {
  for (int attempt = 1;; ++attempt) {
    try {
      return read();
    } catch (const FileError& error) {
      if (error.number() != kFileChanged) throw;
      if (attempt == kReadAttempts) {
        throw FileError(kFileChanged, std::string(error.what()) + " (read " +
                                          std::to_string(attempt) + " times)");
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
  }
}

}  // namespace db
