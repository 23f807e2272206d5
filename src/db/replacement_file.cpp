#include "db/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>

namespace db {
namespace {

std::filesystem::path hiddenName(const std::filesystem::path& folder,
                                 const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return folder / ("." + target.filename().string() + ".new-" + std::to_string(::getpid()) + "-" +
                   std::to_string(now % 1000000007) + "-" + std::to_string(counter++));
}

// Linking a nameless file by its descriptor needs /proc; without it, the file is
// made with a name from the start.
bool canLinkNamelessFiles() {
  return ::access("/proc/self/fd", X_OK) == 0;
}

}  // namespace

int ReplacementFile::make(const std::filesystem::path& folder, const std::filesystem::path& target,
                          mode_t mode, ReplacementFile& made) {
  made = ReplacementFile();
  made.target_ = target;
  made.folder_ = folder;
  if (canLinkNamelessFiles()) {
    made.fd_ = UniqueFd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (made.fd_.valid()) return 0;
    // Only a file system without nameless files sends the save to a named one.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = hiddenName(folder, target);
    made.fd_ =
        UniqueFd(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (made.fd_.valid()) {
      made.name_ = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

ReplacementFile::~ReplacementFile() {
  if (!name_.empty()) ::unlink(name_.c_str());
}

int ReplacementFile::replaceTarget() {
  if (name_.empty()) {
    // A name first (rename cannot take a nameless file), right beside the target.
    const std::filesystem::path name = hiddenName(folder_, target_);
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
      return errno;
    name_ = name;
  }
  if (::rename(name_.c_str(), target_.c_str()) != 0) return errno;
  name_.clear();
  return 0;
}

}  // namespace db
