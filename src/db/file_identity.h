#pragma once
// What the editor knows of a file it read or wrote: which file it is (device and
// inode), its size and modification time, and a hash of its bytes, so that a
// change that keeps size and time is told too. Two identities are equal only when
// all five are. Reading a file to learn its identity is identify_file.h.
#include <sys/stat.h>

#include <cstdint>

namespace db {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;          // bytes
  int64_t modifiedNs = 0;    // modification time, nanoseconds since the epoch
  uint64_t contentHash = 0;  // ContentHash of the size bytes

  bool operator==(const FileIdentity&) const = default;
};

// The device, inode, size and modification time of status; the hash is left 0.
FileIdentity identityOfStatus(const struct stat& status);

// Whether two statuses name the same file with the same size and modification
// time (the hash aside).
bool sameStatus(const FileIdentity& a, const FileIdentity& b);

// The identity of a file just written through fd, with the hash of its bytes; all
// zero when fd cannot be asked.
FileIdentity identityOfWritten(int fd, uint64_t hash);

}  // namespace db
