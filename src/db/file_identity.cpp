/*
 * Turns file status into comparable identities; no bytes are read here, so the content hash must
 * come from the caller.
 */
#include "db/file_identity.h"

namespace db {

FileIdentity identityOfStatus(const struct stat& status) {
  FileIdentity identity;
  identity.device = static_cast<uint64_t>(status.st_dev);
  identity.inode = static_cast<uint64_t>(status.st_ino);
  identity.size = static_cast<int64_t>(status.st_size);
  // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
  identity.modifiedNs =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return identity;
}

bool sameStatus(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modifiedNs == b.modifiedNs;
}

FileIdentity identityOfWritten(int fd, uint64_t hash) {
  struct stat status {};
  // Taken after the last write, since another would change the size or time.
  if (::fstat(fd, &status) != 0) return {};
  FileIdentity identity = identityOfStatus(status);
  identity.contentHash = hash;
  return identity;
}

}  // namespace db
