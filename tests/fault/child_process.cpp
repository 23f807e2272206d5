/*
 * Runs a check in a forked process and brings its outcome back through a pipe. The child applies
 * its options, runs the check, writes one text and leaves without returning to the caller's code.
 * The parent reads that text to its end, reaps the child and turns both into the result. The size
 * limit functions act on whichever process calls them.
 */
#include "child_process.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>

#include "pipe_text.h"
#include "unprivileged_user.h"

namespace fault {

bool runningAsRoot() {
  return testsupport::runningAsRoot();
}

bool limitFileSize(long long bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit changes; the hard one stays as read, so liftFileSizeLimit can raise the
  // soft limit again without privileges.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

void liftFileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

void giveToUnprivilegedUser(const std::string& path) {
  testsupport::giveToUnprivilegedUser(path);
}

namespace {
std::string applyOptions(const ChildOptions& options) {
  // A process that is not root skips the drop and goes on as the user it already is.
  if (options.unprivileged && runningAsRoot() && !testsupport::dropToUnprivilegedUser())
    return "cannot drop to the unprivileged user";
  if (options.fileSizeLimit > 0 && !limitFileSize(options.fileSizeLimit))
    return "cannot set RLIMIT_FSIZE";
  return {};
}

}  // namespace

std::string runInChild(const std::function<std::string()>& check, ChildOptions options) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "cannot make a pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "cannot fork";
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string result = applyOptions(options);
    if (result.empty()) {
      try {
        result = check();
      } catch (const std::exception& error) {
        result = std::string("the check threw: ") + error.what();
      } catch (...) {
        result = "the check threw something unknown";
      }
    }
    // Success is sent as "ok", so that an empty answer can only mean a child that ended before
    // reporting.
    testsupport::writeAll(pipeFds[1], result.empty() ? std::string("ok") : result);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // Read before waiting: a child with a text larger than the pipe holds would otherwise block in
  // its write while the parent waits for it.
  const std::string answer = testsupport::readAll(pipeFds[0]);
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Checked before the answer, so a child killed after writing "ok" still counts as failed.
  if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
  if (answer == "ok") return {};
  return answer.empty() ? std::string("the child reported nothing") : answer;
}

}  // namespace fault
