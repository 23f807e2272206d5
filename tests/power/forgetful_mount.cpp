/*
 * Runs the forgetful-fs program as a child process on behalf of a test and turns its log into cut
 * rules. The constructor starts the child and waits on a pipe for "mounted"; cut and unmount send
 * different signals through one shared ending, which reads the closing line and reaps the child.
 * The operations logged in one run can be filtered by glob, and a chosen one becomes a --cut-after
 * value that stops another run at the same moment.
 */
#include "forgetful_mount.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace power {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(60);

// Reads a line from the program's output; nullopt when it ended or took too long.
std::optional<std::string> readLine(int fd, Clock::duration patience) {
  // Bytes are read one at a time so that nothing after the newline is taken from the pipe: the
  // closing line must still be there for a later call. The 50 ms polls let the deadline be checked
  // while the child is silent.
  std::string line;
  const auto end = Clock::now() + patience;
  while (Clock::now() < end) {
    pollfd wanted{fd, POLLIN, 0};
    if (::poll(&wanted, 1, 50) <= 0) continue;
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
  return std::nullopt;
}

// The glob that finds path again in another run: each run of digits may differ.
std::string digitsLoose(const std::string& path) {
  // A run of digits becomes one star and fnmatch's special characters are escaped:
  // "/db/v12[a].txt" gives "/db/v*\[a].txt".
  std::string glob;
  for (size_t i = 0; i < path.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(path[i]))) {
      while (i + 1 < path.size() && std::isdigit(static_cast<unsigned char>(path[i + 1]))) ++i;
      glob += '*';
    } else if (path[i] == '*' || path[i] == '?' || path[i] == '[' || path[i] == '\\') {
      glob += '\\';
      glob += path[i];
    } else {
      glob += path[i];
    }
  }
  return glob;
}

bool matches(const std::string& glob, const std::string& path) {
  // An operation without a second path has an empty one, which a glob such as "*" would otherwise
  // match.
  return !path.empty() && ::fnmatch(glob.c_str(), path.c_str(), 0) == 0;
}

}  // namespace

std::string whyNoMount() {
  if (!fs::exists("/dev/fuse")) return "no /dev/fuse on this machine: nothing can be mounted";
  if (::geteuid() == 0) return {};  // root mounts itself: a failure is the test's
  // A user mounts through fusermount3, which a machine may not allow (a container
  // without the privilege it needs): tried once.
  static const std::string why = [] {
    std::string folder = (fs::temp_directory_path() / "forgetful-probe-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
      return std::string("no temporary folder for a trial mount");
    const fs::path probe(folder);
    fs::create_directory(probe / "backing");
    fs::create_directory(probe / "mnt");
    std::string reason;
    try {
      // The trial's log lands in the probe folder too, so removing that folder clears everything.
      ForgetfulMount(probe / "backing", probe / "mnt").unmount();
    } catch (const std::exception&) {
      reason = "this user (uid " + std::to_string(::geteuid()) +
               ") cannot mount FUSE here: /dev/fuse and fusermount3 refused a trial mount";
    }
    std::error_code ignored;
    fs::remove_all(probe, ignored);
    return reason;
  }();
  return why;
}

ForgetfulMount::ForgetfulMount(fs::path backing, fs::path mountPoint,
                               std::vector<std::string> options)
    : backing_(std::move(backing)), mountPoint_(std::move(mountPoint)) {
  // The log lies beside the mount point, not in it: "mnt" gives "mnt.log".
  logFile_ = mountPoint_.parent_path() / (mountPoint_.filename().string() + ".log");
  int pipeEnds[2];
  // Close-on-exec drops the child's two pipe ends at execv; only the copy on its standard output
  // stays, so the pipe ends when the child does.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  std::vector<std::string> arguments{FORGETFUL_FS, backing_.string(), mountPoint_.string(), "--log",
                                     logFile_.string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    // A test that dies takes its mount with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::execv(pointers[0], pointers.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // With the parent's write end closed, a child that dies early shows up as end of file rather
  // than a full wait.
  output_ = pipeEnds[0];
  const std::optional<std::string> said = readLine(output_, kPatience);
  if (said != "mounted") {
    // After a failed fork pid_ is -1, and kill with -1 would signal every process the user may
    // signal.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    throw std::runtime_error("the forgetful file system did not mount on " + mountPoint_.string());
  }
}

ForgetfulMount::~ForgetfulMount() {
  try {
    // An exception must not leave a destructor, so a bad end is reported as a test failure.
    if (pid_ > 0) end(SIGTERM);
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  if (output_ >= 0) ::close(output_);
}

void ForgetfulMount::end(int signal) {
  if (pid_ <= 0) return;
  if (!ending_) {
    ::kill(pid_, signal);
    ending_ = readLine(output_, kPatience).value_or("");
  }
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Marks the child as reaped, so a further cut, unmount or destruction does nothing.
  pid_ = -1;
  if (ending_->empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the forgetful file system on " + mountPoint_.string() +
                             " did not end cleanly");
}

void ForgetfulMount::cut() {
  end(SIGUSR1);
}
void ForgetfulMount::unmount() {
  end(SIGTERM);
}

std::vector<Operation> ForgetfulMount::log() const {
  std::vector<Operation> operations;
  std::ifstream in(logFile_);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Operation operation;
    // Only a rename or link has a third word; otherwise the second path stays empty.
    words >> operation.kind >> operation.path >> operation.to;
    operations.push_back(operation);
  }
  return operations;
}

std::vector<Operation> operationsOn(const std::vector<Operation>& log, const std::string& glob) {
  std::vector<Operation> found;
  for (const Operation& operation : log)
    if (matches(glob, operation.path) || matches(glob, operation.to)) found.push_back(operation);
  return found;
}

std::string cutAfterOperation(const std::vector<Operation>& log, size_t index) {
  const Operation& chosen = log.at(index);
  const std::string glob = digitsLoose(chosen.path);
  long count = 0;
  // Counts as the program's rules do, either path matching, up to and including the chosen
  // operation. With creates of /db/a12.txt, /db/b.txt and /db/a7.txt, index 2 gives
  // "create:/db/a*.txt:2".
  for (size_t i = 0; i <= index; ++i)
    if (log[i].kind == chosen.kind && (matches(glob, log[i].path) || matches(glob, log[i].to)))
      ++count;
  return chosen.kind + ":" + glob + ":" + std::to_string(count);
}

}  // namespace power
