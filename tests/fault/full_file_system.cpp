/*
 * Gives the calling process a 128 KiB tmpfs in its own mount namespace and uses up a file system's
 * space; fill only after the mount succeeded, or the disk beneath fills instead.
 */
#include "full_file_system.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fault {

std::string mountFullTmpfs(const std::filesystem::path& dir) {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("skip: unshare: ") + std::strerror(errno);
  // Without this, a shared root would pass the new mount on to the parent namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("skip: private mounts: ") + std::strerror(errno);
  if (::mount("skilldb-full", dir.c_str(), "tmpfs", 0, "size=128k,mode=0700") != 0)
    return std::string("skip: mount tmpfs: ") + std::strerror(errno);
  return {};
}

void fillFileSystem(const std::filesystem::path& dir) {
  std::ofstream filler(dir / "filler", std::ios::binary);
  const std::string block(512, 'x');
  while (filler.write(block.data(), block.size())) filler.flush();
  // Single bytes take the room that is too small for another 512-byte block.
  std::ofstream single(dir / "filler", std::ios::binary | std::ios::app);
  while (single.put('x') && single.flush()) {
  }
}

}  // namespace fault
