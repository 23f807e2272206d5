#pragma once
// A forgetful file system mounted for one test: a backing folder seen through a
// mount point, until the test cuts the power (only what was synced stays in the
// backing folder) or unmounts it (everything stays).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace power {

// Why the forgetful file system cannot run here; empty when it can: /dev/fuse is
// missing, or a user (not root) cannot mount through fusermount3.
std::string whyNoMount();

// Skips the test, with the reason, where the file system cannot run.
#define POWER_SKIP_WITHOUT_FUSE()                                                       \
  do {                                                                                  \
    if (const std::string why = power::whyNoMount(); !why.empty()) GTEST_SKIP() << why; \
  } while (false)

// One line of the file system's log: what happened, to which path.
struct Operation {
  std::string kind;  // write, truncate, sync, create, rename, unlink, link, mkdir, rmdir
  std::string path;
  std::string to;  // a rename's or a link's new name
};

class ForgetfulMount {
 public:
  // Mounts backing at mountPoint (both folders must exist); options as the
  // program takes them (--cut-after, --slow-sync). Throws when it does not mount.
  ForgetfulMount(std::filesystem::path backing, std::filesystem::path mountPoint,
                 std::vector<std::string> options = {});
  ~ForgetfulMount();  // unmounts cleanly when still mounted
  ForgetfulMount(const ForgetfulMount&) = delete;
  ForgetfulMount& operator=(const ForgetfulMount&) = delete;

  const std::filesystem::path& root() const { return mountPoint_; }
  std::filesystem::path operator/(const std::string& name) const { return mountPoint_ / name; }

  // The power goes now, unless a --cut-after rule cut it already; returns once the
  // backing folder holds what a disk would.
  void cut();
  // A clean end: everything written stays (unless the power went before).
  void unmount();
  // After the end: whether a --cut-after rule cut the power.
  bool cutByRule() const { return ending_.value_or("").rfind("cut after ", 0) == 0; }
  // The operations so far, in order (complete once the mount has ended).
  std::vector<Operation> log() const;

 private:
  void end(int signal);

  std::filesystem::path backing_, mountPoint_, logFile_;
  pid_t pid_ = -1;
  int output_ = -1;
  std::optional<std::string> ending_;  // what the program said when it ended
};

// The operations of the log that name a path matching glob.
std::vector<Operation> operationsOn(const std::vector<Operation>& log, const std::string& glob);

// A --cut-after option that cuts right after operation number index of the log,
// counted among the operations of its kind on paths like its own (every run of
// digits in the path may differ from run to run: process numbers, times).
std::string cutAfterOperation(const std::vector<Operation>& log, size_t index);

}  // namespace power
