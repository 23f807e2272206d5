/*
 * Finds a running editor by joining three facts: a lock file with the expected name, the process
 * that the system lists as holding a flock on that file's device and inode, and the folder that
 * process works in. Whatever cannot be read on the way is passed over, so "nothing" means that no
 * match could be established.
 */
#include "check/running_editor.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace check {
namespace {

constexpr std::string_view kLockPrefix = "skill-npc-editor-";
constexpr std::string_view kLockSuffix = ".lock";

// An empty TMPDIR counts as unset.
std::filesystem::path temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

// The process holding a flock on the file with this device and inode, from
// /proc/locks lines such as "1: FLOCK  ADVISORY  WRITE 27356 fe:00:10953723 0 EOF".
std::optional<long> flockHolder(dev_t device, ino_t inode) {
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream in(line);
    std::string number, kind, mode, access, place;
    long pid = 0;
    // A line for a process still waiting for a lock has "->" as its second word, so it is passed
    // over and only holders match.
    if (!(in >> number >> kind >> mode >> access >> pid >> place) || kind != "FLOCK") continue;
    unsigned major = 0, minor = 0;
    unsigned long long node = 0;
    // The device numbers are hexadecimal and the inode is decimal: "fe:00:10953723" gives 254, 0
    // and 10953723.
    if (std::sscanf(place.c_str(), "%x:%x:%llu", &major, &minor, &node) != 3) continue;
    if (major == ::major(device) && minor == ::minor(device) && node == inode) return pid;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::filesystem::path> lockFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    folders.emplace_back(runtime);
  const std::filesystem::path tmp = temporaryFolder();
  if (const passwd* user = ::getpwuid(::getuid()))
    folders.push_back(tmp / ("runtime-" + std::string(user->pw_name)));
  folders.push_back(tmp);
  return folders;
}

std::optional<long> editorRunningIn(const std::filesystem::path& folder,
                                    const std::vector<std::filesystem::path>& folders) {
  std::error_code error;
  // The system gives a process's working folder as an absolute path without links, so the wanted
  // folder is brought to that form before comparing.
  const std::filesystem::path wanted =
      std::filesystem::canonical(folder.empty() ? std::filesystem::path(".") : folder, error);
  if (error) return std::nullopt;
  for (const std::filesystem::path& lockFolder : folders) {
    std::filesystem::directory_iterator entries(lockFolder, error);
    if (error) continue;
    for (const std::filesystem::directory_entry& entry : entries) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(kLockPrefix) || !name.ends_with(kLockSuffix)) continue;
      struct stat status {};
      // lstat does not follow a symbolic link, so a link with a matching name is not taken for a
      // lock file.
      if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
      const std::optional<long> pid = flockHolder(status.st_dev, status.st_ino);
      // A lock file that nobody holds may be left from an editor that has ended.
      if (!pid) continue;
      const std::filesystem::path working =
          std::filesystem::read_symlink("/proc/" + std::to_string(*pid) + "/cwd", error);
      // The link cannot be read if the process has just ended; the search then goes on with the
      // next entry.
      if (!error && working == wanted) return pid;
    }
  }
  return std::nullopt;
}

}  // namespace check
