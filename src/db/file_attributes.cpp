#include "db/file_attributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "db/system_file.h"

namespace db {
namespace {

// The names of the file's extended attributes; false with errno set on failure.
bool attributeNames(int fd, std::vector<std::string>& names) {
  names.clear();
  std::string buffer;
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;  // a file system without them has none
    buffer.resize(static_cast<size_t>(size));
    const ssize_t got = ::flistxattr(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == ERANGE) continue;  // they grew meanwhile
    if (got < 0) return false;
    buffer.resize(static_cast<size_t>(got));
    break;
  }
  for (size_t at = 0; at < buffer.size();) {
    const size_t end = buffer.find('\0', at);
    names.emplace_back(buffer, at, end - at);
    at = end == std::string::npos ? buffer.size() : end + 1;
  }
  return true;
}

// One attribute's value; false with errno set on failure.
bool attributeValue(int fd, const std::string& name, std::string& value) {
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<size_t>(size));
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return false;
    value.resize(static_cast<size_t>(got));
    return true;
  }
}

std::string failure(const std::string& what, int error) {
  return what + ": " + systemReason(error);
}

std::string copyAttributes(int from, int to) {
  std::vector<std::string> wanted, present;
  if (!attributeNames(from, wanted)) return failure("the list of extended attributes", errno);
  if (!attributeNames(to, present)) return failure("the new file's extended attributes", errno);
  // What the new file got from its folder (a default ACL) but the old one lacks goes.
  for (const std::string& name : present) {
    if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) continue;
    if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
      return failure("extended attribute " + name, errno);
  }
  std::string value, existing;
  for (const std::string& name : wanted) {
    if (!attributeValue(from, name, value)) return failure("extended attribute " + name, errno);
    // Equal values are left alone: a security label may be readable but not settable.
    if (attributeValue(to, name, existing) && existing == value) continue;
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
      return failure("extended attribute " + name, errno);
  }
  return {};
}

}  // namespace

std::string giveSameMode(int to, const struct stat& original) {
  const mode_t mode = original.st_mode & 07777;
  if (::fchmod(to, mode) != 0) return failure("mode", errno);
  struct stat now {};
  if (::fstat(to, &now) != 0) return failure("the new file's status", errno);
  if ((now.st_mode & 07777) != mode) return "the mode bits did not take (setuid or setgid)";
  return {};
}

std::string giveSameAttributes(int from, const struct stat& original, int to) {
  // Owner first: a change of owner clears the setuid and setgid bits.
  if (::fchown(to, original.st_uid, original.st_gid) != 0)
    return failure(
        "owner " + std::to_string(original.st_uid) + ":" + std::to_string(original.st_gid), errno);
  if (std::string copied = copyAttributes(from, to); !copied.empty()) return copied;
  struct stat now {};
  if (::fstat(to, &now) != 0) return failure("the new file's status", errno);
  if (now.st_uid != original.st_uid || now.st_gid != original.st_gid)
    return "the owner did not take";
  // Mode last: it sets the ACL mask to the group bits, which the old file's match.
  return giveSameMode(to, original);
}

}  // namespace db
