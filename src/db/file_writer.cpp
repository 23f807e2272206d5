#include "db/file_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "db/content_hash.h"
#include "db/error_number.h"
#include "db/file_attributes.h"
#include "db/file_identity.h"
#include "db/file_target.h"
#include "db/identify_file.h"
#include "db/in_place_save.h"
#include "db/piece_writer.h"
#include "db/replacement_file.h"

namespace db {
namespace {

// Refuses, under the lock, a file that is no longer the one the caller checked:
// another program wrote it between that check and this save.
void requireKnown(const FileTarget& target, const FileIdentity* known) {
  if (known == nullptr) return;
  bool same = target.exists() && sameStatus(identityOfStatus(target.status), *known);
  // A write-only file cannot be hashed; its status has to do.
  if (same && target.readable)
    same = identifyOpenFile(target.fd.get(), target.path).contentHash == known->contentHash;
  if (!same)
    throw FileError(kChangedOnDisk, target.shown +
                                        " was changed by another program a moment ago; nothing "
                                        "was written");
}

// Feeds the first size bytes of the file to hash; false when they cannot be read.
bool hashFile(int fd, off_t size, ContentHash& hash) {
  std::string block(1 << 20, '\0');
  for (off_t at = 0; at < size;) {
    const size_t n = static_cast<size_t>(std::min<off_t>(size - at, off_t(block.size())));
    if (readFully(fd, block.data(), n, at) != 0) return false;
    hash.add(std::string_view(block.data(), n));
    at += static_cast<off_t>(n);
  }
  return true;
}

}  // namespace

FileIdentity replaceFileContents(const std::filesystem::path& path, const ByteProducer& produce,
                                 const FileIdentity* known) {
  FileTarget target = openTarget(path, TargetUse::Replace);
  requireKnown(target, known);
  const std::string unchanged = target.exists() ? "; the old file is unchanged" : "";
  // A replacement would leave the other names with the old bytes.
  if (target.exists() && target.status.st_nlink > 1)
    return saveInPlace(target, produce, "it has other hard links");

  ReplacementFile replacement;
  if (int error = ReplacementFile::make(target.folder(), target.path, target.exists() ? 0600 : 0666,
                                        replacement))
    throw FileError(kFileAccess, target.shown +
                                     " cannot be replaced: no new file can be made "
                                     "beside it: " +
                                     systemReason(error) + unchanged);
  if (target.exists()) {
    const std::string differs =
        giveSameAttributes(target.fd.get(), target.status, replacement.fd());
    if (!differs.empty()) {
      replacement = ReplacementFile();
      return saveInPlace(target, produce, "a new file cannot be given its " + differs);
    }
  }

  const PiecesWritten written = writePieces(replacement.fd(), 0, produce);
  int error = written.error;
  if (error == 0 && target.exists()) {
    // The write cleared setuid and setgid; without them the new file may not go in.
    if (const std::string lost = giveSameMode(replacement.fd(), target.status); !lost.empty())
      throw FileError(kFileAccess,
                      target.shown + " was not written: the new file's mode: " + lost + unchanged);
  }
  if (error == 0 && ::fsync(replacement.fd()) != 0) error = errno;
  if (error == 0) error = replacement.replaceTarget();
  if (error != 0)
    throw FileError(writeErrorNumber(error),
                    target.shown + " was not written: " + systemReason(error) + unchanged);
  // The new name is in place; a lost flush of the folder only risks the rename
  // after a crash of the whole system, and the old bytes are then still there.
  syncFolder(target.folder());
  return identityOfWritten(replacement.fd(), written.hash);
}

FileIdentity replaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  return replaceFileContents(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

AppendedFile appendLinesToFile(const std::filesystem::path& path, std::string_view bytes,
                               const FileIdentity* known, AppendWhen when) {
  FileTarget target = openTarget(path, TargetUse::Append);
  const int fd = target.fd.get();
  const off_t oldSize = target.status.st_size;
  AppendedFile appended;
  ContentHash hash;
  if (known && target.readable && sameStatus(identityOfStatus(target.status), *known))
    appended.wasKnown = hashFile(fd, oldSize, hash) && hash.value() == known->contentHash;
  if (when == AppendWhen::OnlyIfKnown && !appended.wasKnown) {
    appended.appended = false;
    return appended;
  }
  char last = '\n';
  if (target.readable && oldSize > 0) readFully(fd, &last, 1, oldSize - 1);
  appended.lineEndAdded = last != '\r' && last != '\n';

  int error = appended.lineEndAdded ? writeFully(fd, "\r\n") : 0;
  if (error == 0) error = writeFully(fd, bytes);
  if (error == 0 && ::fdatasync(fd) != 0) error = errno;
  // A file made here is on disk once its name is too.
  if (error == 0 && target.created) error = syncFolder(target.folder());
  if (error != 0) {
    // Back to the old length and the old time: the file is again the one the
    // editor knows, and the next save need not ask about it.
    const bool cutBack = ::ftruncate(fd, oldSize) == 0;
    const timespec times[2] = {{0, UTIME_OMIT}, target.status.st_mtim};
    if (cutBack) ::futimens(fd, times);
    throw FileError(writeErrorNumber(error),
                    target.shown + " was not appended to: " + systemReason(error) +
                        (cutBack ? "; the file is back at its old length"
                                 : "; it could not be cut back to its old length"));
  }
  if (appended.lineEndAdded) hash.add("\r\n");
  hash.add(bytes);
  appended.identity = identityOfWritten(fd, appended.wasKnown ? hash.value() : 0);
  return appended;
}

}  // namespace db
