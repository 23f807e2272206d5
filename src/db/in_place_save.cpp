/*
 * Overwrites an open, locked file with new bytes while a copy of the old ones waits on disk beside
 * it. saveInPlace first refuses what it could not undo, then fills and flushes the copy, and only
 * then lets the producer write into the file. Success flushes the file before the copy goes;
 * failure runs the same copyBytes and finishAt the other way, from the copy back into the file.
 */
#include "db/in_place_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <vector>

#include "db/error_number.h"
#include "db/piece_writer.h"
#include "db/save_backup.h"

namespace db {
namespace {

// Copies the first size bytes of from over to; 0 or errno.
int copyBytes(int from, int to, off_t size) {
  // At most 1 MiB moves per round: 2.5 MiB takes rounds of 1, 1 and 0.5 MiB. Size 0 copies nothing
  // and succeeds.
  std::vector<char> block(1 << 20);
  for (off_t at = 0; at < size;) {
    const size_t n = static_cast<size_t>(std::min<off_t>(size - at, off_t(block.size())));
    if (int error = readFully(from, block.data(), n, at)) return error;
    if (int error = writeFully(to, std::string_view(block.data(), n), at)) return error;
    at += static_cast<off_t>(n);
  }
  return 0;
}

// Ends the file after size bytes and puts it on disk; 0 or errno.
int finishAt(int fd, off_t size) {
  // Writing from offset 0 leaves any longer old tail in place: 60 new bytes over 100 old ones need
  // this cut to 60.
  if (::ftruncate(fd, size) != 0) return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// A write by someone else than the owner clears setuid, and setgid with group
// execution; only the owner (or root) can set them again.
bool writingClearsPrivilegeBits(const struct stat& status) {
  // For a user who is neither owner nor root, mode 02755 is refused but 02644 passes, since setgid
  // without group execution is not cleared.
  const bool clears =
      (status.st_mode & S_ISUID) || ((status.st_mode & S_ISGID) && (status.st_mode & S_IXGRP));
  const uid_t user = ::geteuid();
  return clears && user != 0 && user != status.st_uid;
}

}  // namespace

FileIdentity saveInPlace(FileTarget& target, const ByteProducer& produce, const std::string& why) {
  const std::string unsafe = target.shown + " cannot be saved safely (" + why + ")";
  if (!target.readable)
    throw FileError(kFileAccess,
                    unsafe + ": its old bytes cannot be read to keep a copy; nothing was written");
  if (writingClearsPrivilegeBits(target.status))
    throw FileError(kFileAccess,
                    unsafe +
                        ": writing into it would clear its setuid or setgid bit, which only "
                        "its owner can set again; nothing was written");

  const std::filesystem::path backupPath = saveBackupOf(target.path);
  const std::string backupShown = backupPath.string();
  // O_EXCL makes an existing name fail with EEXIST instead of being overwritten; reading is needed
  // too, for putting the bytes back.
  UniqueFd backup(
      ::open(backupPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!backup.valid() && errno == EEXIST)
    throw FileError(kSaveBackupLeft,
                    backupShown + " is left from an earlier save of " + target.shown +
                        " that did not end and may hold the only copy of its old bytes: look at "
                        "it, then move it away; nothing was written");
  if (!backup.valid())
    throw FileError(kFileAccess, unsafe + ": no copy of the old bytes can be made beside it: " +
                                     systemReason(errno) + "; nothing was written");

  const int fd = target.fd.get();
  const off_t oldSize = target.status.st_size;
  int error = copyBytes(fd, backup.get(), oldSize);
  if (error == 0 && ::fsync(backup.get()) != 0) error = errno;
  // Flushing the copy's data does not secure its name, so the folder is flushed before the file is
  // touched.
  if (error == 0) error = syncFolder(target.folder());
  if (error != 0) {
    ::unlink(backupPath.c_str());
    throw FileError(writeErrorNumber(error), unsafe +
                                                 ": no copy of the old bytes can be made "
                                                 "beside it: " +
                                                 systemReason(error) + "; nothing was written");
  }

  // From here on the old bytes are safe on disk in the copy.
  std::exception_ptr producerFailure;
  PiecesWritten written;
  try {
    written = writePieces(fd, 0, produce);
  } catch (...) {
    // Held back, because the old bytes must be restored before the caller sees the exception.
    producerFailure = std::current_exception();
  }
  error = written.error;
  if (!producerFailure && error == 0) error = finishAt(fd, written.bytes);
  if (producerFailure || error != 0) {
    // If 150 bytes went over an old 100, the copy rewrites the first 100 and finishAt cuts off the
    // rest.
    const bool restored = copyBytes(backup.get(), fd, oldSize) == 0 && finishAt(fd, oldSize) == 0;
    if (restored) {
      ::unlink(backupPath.c_str());
      syncFolder(target.folder());
    }
    // Without a restore, the FileError below replaces the producer's exception, so that the
    // message can name the copy.
    if (producerFailure && restored) std::rethrow_exception(producerFailure);
    const std::string reason =
        producerFailure ? std::string("the new bytes could not be made") : systemReason(error);
    throw FileError(producerFailure ? kFileAccess : writeErrorNumber(error),
                    target.shown + " was not written: " + reason +
                        (restored ? "; the old file is unchanged"
                                  : "; its old bytes are kept in " + backupShown));
  }

  // The owner's write may have cleared setuid or setgid; the owner sets them again.
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (target.status.st_mode & 07777))
    ::fchmod(fd, target.status.st_mode & 07777);
  ::unlink(backupPath.c_str());
  // Makes the removal last: a copy that reappeared after a crash would make the next save refuse.
  syncFolder(target.folder());
  return identityOfWritten(fd, written.hash);
}

}  // namespace db
