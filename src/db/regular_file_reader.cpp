/*
 * Opens a file, or takes a descriptor already open, refuses it unless fstat shows a regular file,
 * and keeps that first status as the baseline. Each read then advances a private offset and feeds
 * the same bytes to a running hash. At the end the status is taken again, from the descriptor and
 * from the name, and compared with the baseline. Only when these agree and the byte count equals
 * the size is the hash put into the identity returned.
 */
#include "db/regular_file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "db/error_number.h"

namespace db {
namespace {

std::function<void()>& betweenPiecesHook() {
  static std::function<void()> hook;
  return hook;
}

std::string kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a regular file";
}

[[noreturn]] void changedWhileRead(const std::filesystem::path& file, const std::string& how) {
  throw FileError(kFileChanged, file.string() + " changed while it was read: " + how);
}

}  // namespace

void setBetweenPiecesHookForTesting(std::function<void()> hook) {
  betweenPiecesHook() = std::move(hook);
}

void betweenPieces() {
  if (!betweenPiecesHook()) return;
  static std::mutex oneAtATime;
  const std::lock_guard lock(oneAtATime);
  betweenPiecesHook()();
}

RegularFileReader::RegularFileReader(const std::filesystem::path& file) : file_(file) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer.
  do {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    // Copied at once, because building the messages below may call functions that overwrite errno.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      throw FileError(kFileNotFound, file.string() + " does not exist");
    }
    if (error == ENXIO) {  // a socket, or a device without its driver
      throw FileError(kNotRegularFile, file.string() + " is not a regular file");
    }
    throw FileError(kFileAccess, file.string() + " cannot be opened: " + std::strerror(error));
  }
  // The destructor does not run for an object whose constructor throws, so the descriptor must be
  // closed here. The other constructor has no such step, since its descriptor belongs to the
  // caller.
  try {
    checkRegular(file.string());
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

RegularFileReader::RegularFileReader(int descriptor, const std::filesystem::path& file)
    : file_(file), fd_(descriptor), ownsDescriptor_(false) {
  checkRegular(file.string());
}

RegularFileReader::~RegularFileReader() {
  if (ownsDescriptor_) ::close(fd_);
}

void RegularFileReader::checkRegular(const std::string& shown) {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) {
    throw FileError(kFileAccess, shown + " cannot be read: " + std::strerror(errno));
  }
  // A folder has always been a file that cannot be read; the other kinds have a
  // number of their own, which the startup dialog explains.
  if (S_ISDIR(status.st_mode)) {
    throw FileError(kFileAccess, shown + " cannot be read: it is a directory");
  }
  if (!S_ISREG(status.st_mode)) {
    throw FileError(kNotRegularFile, shown + " is " + kindOf(status.st_mode) +
                                         ", not a regular file; it was not read");
  }
  opened_ = identityOfStatus(status);
}

size_t RegularFileReader::read(char* buffer, size_t size) {
  // Skipped before the first piece only. A 10-byte file read 4 bytes at a time gives 4, 4, 2 and
  // 0, and the hook runs before the last three calls.
  if (offset_ > 0) betweenPieces();
  ssize_t got;
  do {
    got = ::pread(fd_, buffer, size, offset_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    throw FileError(kFileAccess, file_.string() + " cannot be read: " + std::strerror(errno));
  }
  offset_ += got;
  hash_.add(std::string_view(buffer, static_cast<size_t>(got)));
  return static_cast<size_t>(got);
}

FileIdentity RegularFileReader::finish() {
  return finishReadElsewhere(offset_, hash_.value());
}

FileIdentity RegularFileReader::finishReadElsewhere(int64_t bytesRead, uint64_t contentHash) {
  FileIdentity identity = checkUnchanged();
  // The size here already matches the one at opening, so this catches a reading that stopped early
  // or ran past it: 60 bytes read of a 100-byte file throws.
  if (bytesRead != identity.size) changedWhileRead(file_, "its size and the bytes read differ");
  identity.contentHash = contentHash;
  return identity;
}

FileIdentity RegularFileReader::checkUnchanged() const {
  struct stat now {};
  if (::fstat(fd_, &now) != 0) {
    throw FileError(kFileAccess, file_.string() + " cannot be read: " + std::strerror(errno));
  }
  const FileIdentity identity = identityOfStatus(now);
  if (!sameStatus(identity, opened_)) changedWhileRead(file_, "its size or time changed");
  // The descriptor stays with the old file when another is renamed over its name, so the name is
  // looked up afresh. A name that can no longer be looked up counts as changed too.
  struct stat named {};
  if (::stat(file_.c_str(), &named) != 0 || !sameStatus(identityOfStatus(named), identity)) {
    changedWhileRead(file_, "its name now leads to another file");
  }
  return identity;
}

}  // namespace db
