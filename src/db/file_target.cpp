#include "db/file_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "db/error_number.h"

namespace db {
namespace {

constexpr const char* kNothingWritten = "; nothing was written";

[[noreturn]] void refuse(int number, const std::string& text) {
  throw FileError(number, text + kNothingWritten);
}

[[noreturn]] void refuseBecause(int number, const std::string& text, int error) {
  refuse(number, text + ": " + systemReason(error));
}

// The file a name stands for once every symbolic link is followed; empty when the
// name does not exist (a missing file is made anew).
std::filesystem::path followLinks(const std::filesystem::path& given, const std::string& shown) {
  struct stat link {};
  if (::lstat(given.c_str(), &link) != 0) {
    if (errno == ENOENT) return {};
    refuseBecause(kFileAccess, shown + " cannot be looked at", errno);
  }
  if (!S_ISLNK(link.st_mode)) return given;
  char resolved[PATH_MAX];
  if (::realpath(given.c_str(), resolved) == nullptr) {
    // Writing through a dangling link would put a file where the link stands.
    if (errno == ENOENT) refuse(kFileNotFound, shown + " is a symbolic link to a missing file");
    refuseBecause(kFileAccess, shown + " is a symbolic link that cannot be followed", errno);
  }
  return resolved;
}

void refuseUnlessRegular(const struct stat& status, const std::string& shown) {
  if (S_ISREG(status.st_mode)) return;
  // A folder is a file that cannot be written; the rest are no files at all.
  refuse(S_ISDIR(status.st_mode) ? kFileAccess : kNotRegularFile,
         shown + " is " + kindOfFile(status.st_mode) + ", not a regular file");
}

UniqueFd openExisting(const std::filesystem::path& path, TargetUse use, bool& readable) {
  // O_NONBLOCK: should the name have become a pipe or a device since it was
  // looked at, the open returns at once and the check after it refuses.
  const int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (use == TargetUse::Append ? O_APPEND : 0);
  UniqueFd fd(::open(path.c_str(), O_RDWR | flags));
  readable = fd.valid();
  // Reading only helps (the last byte, a copy of the old bytes); a write-only file is written.
  if (!fd.valid() && errno == EACCES) fd = UniqueFd(::open(path.c_str(), O_WRONLY | flags));
  return fd;
}

}  // namespace

std::filesystem::path FileTarget::folder() const {
  const std::filesystem::path parent = path.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

int writeErrorNumber(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? kDiskFull : kFileAccess;
}

int syncFolder(const std::filesystem::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return errno;
  return ::fsync(fd.get()) == 0 ? 0 : errno;
}

FileTarget openTarget(const std::filesystem::path& given, TargetUse use) {
  FileTarget target;
  target.shown = given.string();
  target.path = followLinks(given, target.shown);
  if (target.path.empty()) {
    target.path = given;
    if (use == TargetUse::Replace) return target;
    target.fd = UniqueFd(
        ::open(given.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (!target.fd.valid()) refuseBecause(kFileAccess, target.shown + " cannot be created", errno);
    target.created = true;
  } else {
    struct stat before {};
    if (::stat(target.path.c_str(), &before) != 0)
      refuseBecause(kFileAccess, target.shown + " cannot be looked at", errno);
    refuseUnlessRegular(before, target.shown);
    // No write permission for anyone is meant: root is refused too.
    if ((before.st_mode & 0222) == 0) refuse(kFileAccess, target.shown + " is read-only");
    target.fd = openExisting(target.path, use, target.readable);
    if (!target.fd.valid())
      refuseBecause(kFileAccess, target.shown + " cannot be opened for writing", errno);
    struct stat opened {};
    if (::fstat(target.fd.get(), &opened) != 0)
      refuseBecause(kFileAccess, target.shown + " cannot be looked at", errno);
    refuseUnlessRegular(opened, target.shown);
    if (opened.st_dev != before.st_dev || opened.st_ino != before.st_ino)
      refuse(kFileAccess, target.shown + " was replaced by another file while it was opened");
  }

  const int locked = lockExclusively(target.fd.get(), kLockPatience);
  // A file system without flock cannot be locked by anyone: the write goes ahead.
  if (locked == EWOULDBLOCK)
    refuse(kFileLocked, target.shown + " is locked by another program (flock) that did not let go");
  if (locked != 0 && locked != ENOLCK && locked != EOPNOTSUPP && locked != EINVAL)
    refuseBecause(kFileAccess, target.shown + " cannot be locked", locked);
  if (::fstat(target.fd.get(), &target.status) != 0)
    refuseBecause(kFileAccess, target.shown + " cannot be looked at", errno);
  return target;
}

}  // namespace db
