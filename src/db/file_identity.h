#pragma once
// What the editor knows of a file it read or wrote: which file it is (device and
// inode), its size and modification time, and a hash of its bytes, so that a
// change that keeps size and time is told too. Two identities are equal only when
// all five are.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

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

// The identity of the file as it stands now (links followed), its bytes read and
// hashed in one pass. Throws kFileNotFound when it does not exist, kNotRegularFile when it is a
// pipe, device or socket (never blocks on one), kFileAccess when it cannot be read (a folder too),
// kFileChanged when it changed while it was read.
FileIdentity identifyFile(const std::filesystem::path& file);

// The same for a file already open (a descriptor that may be read), read from its
// first byte without moving its offset; file is its name, for errors and for the
// check that the name still leads to it.
FileIdentity identifyOpenFile(int descriptor, const std::filesystem::path& file);

}  // namespace db
