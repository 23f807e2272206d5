/*
 * Builds identities from status fields alone, or by draining a reader to its end and taking what
 * its finish returns.
 */
#include "db/file_identity.h"

#include <string>

#include "db/regular_file_reader.h"

namespace db {

FileIdentity identityOfStatus(const struct stat& status) {
  FileIdentity identity;
  identity.device = static_cast<uint64_t>(status.st_dev);
  identity.inode = static_cast<uint64_t>(status.st_ino);
  identity.size = static_cast<int64_t>(status.st_size);
  // The cast widens the seconds before multiplying; 2 s and 5 ns give 2000000005.
  identity.modifiedNs =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return identity;
}

// A status-only identity has hash 0, so == would tell it from a hashed one of the same file.
bool sameStatus(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modifiedNs == b.modifiedNs;
}

namespace {

FileIdentity readToEnd(RegularFileReader& reader) {
  std::string piece(size_t{1} << 20, '\0');
  // The bytes themselves are dropped; an empty file ends the loop at once.
  while (reader.read(piece.data(), piece.size()) > 0) {
  }
  return reader.finish();
}

}  // namespace

FileIdentity identifyOpenFile(int descriptor, const std::filesystem::path& file) {
  RegularFileReader reader(descriptor, file);
  return readToEnd(reader);
}

FileIdentity identifyFile(const std::filesystem::path& file) {
  RegularFileReader reader(file);
  return readToEnd(reader);
}

}  // namespace db
