/*
 * Runs a test body as a user without root's rights and brings its failures home. As root, the body
 * runs in a forked child that gives up its rights, turns its failed assertions into one text and
 * sends that through a pipe. The parent reads the text to its end, waits for the child and raises
 * each failure again as its own.
 */
#include "unprivileged_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

#include "pipe_text.h"

namespace testsupport {

bool runningAsRoot() {
  return ::geteuid() == 0;
}

bool dropToUnprivilegedUser() {
  // The user goes last: once the process is no longer root it may not change its groups.
  return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedUser) == 0 &&
         ::setuid(kUnprivilegedUser) == 0;
}

void giveToUnprivilegedUser(const std::filesystem::path& path) {
  if (!runningAsRoot()) return;
  if (::chown(path.c_str(), kUnprivilegedUser, kUnprivilegedUser) != 0) return;
  // lchown changes a symbolic link itself, not the file it points to.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
    if (::lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedUser) != 0) return;
}

namespace {

// Each failure as "file\nline\nmessage", ended by a NUL byte.
constexpr char kEnd = '\0';

std::string failuresSince(int first) {
  const testing::TestResult* result =
      testing::UnitTest::GetInstance()->current_test_info()->result();
  std::string report;
  for (int i = first; i < result->total_part_count(); ++i) {
    const testing::TestPartResult& part = result->GetTestPartResult(i);
    // Parts also include successes and skips, which are not reported.
    if (!part.failed()) continue;
    report += std::string(part.file_name() ? part.file_name() : "?") + '\n' +
              std::to_string(part.line_number()) + '\n' + part.message() + kEnd;
  }
  return report;
}

// The child's failures, reported again at their own places in this process.
void reportAgain(const std::string& report) {
  size_t at = 0;
  while (at < report.size()) {
    const size_t end = report.find(kEnd, at);
    const std::string failure = report.substr(at, end - at);
    // A last piece without its NUL, as a report cut short leaves, is still taken, and the loop
    // ends.
    at = end == std::string::npos ? report.size() : end + 1;
    const size_t fileEnd = failure.find('\n');
    const size_t lineEnd = failure.find('\n', fileEnd + 1);
    if (fileEnd == std::string::npos || lineEnd == std::string::npos) {
      ADD_FAILURE() << "as user " << kUnprivilegedUser << ": " << failure;
      continue;
    }
    // For "a.cc\n12\nbad" fileEnd is 4 and lineEnd is 7, so the number is the 2 characters from 5,
    // "12", and the message starts at 8.
    ADD_FAILURE_AT(failure.substr(0, fileEnd).c_str(),
                   std::stoi(failure.substr(fileEnd + 1, lineEnd - fileEnd - 1)))
        << "as user " << kUnprivilegedUser << ": " << failure.substr(lineEnd + 1);
  }
}

}  // namespace

void asUnprivilegedUser(const std::function<void()>& body) {
  if (!runningAsRoot()) {
    body();
    return;
  }
  // The child inherits the parts recorded so far; counting from here keeps it from sending the
  // parent's own failures back.
  const int first =
      testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0) << "no pipe for the unprivileged child";
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0) << "cannot fork the unprivileged child";
  if (pid == 0) {
    ::close(fds[0]);
    // This process reports the child's failures; the child prints none of its own.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // Release hands the printer over to the caller, who must delete it.
    delete listeners.Release(listeners.default_result_printer());
    std::string report;
    if (!dropToUnprivilegedUser()) {
      // Written in the same form as a gathered failure, so that the parent's parser takes it.
      report = std::string("?\n0\ncannot drop to user ") + std::to_string(kUnprivilegedUser) + kEnd;
    } else {
      // An exception leaving the body would carry the child on into the test code above this call,
      // so it ends here as a failure.
      try {
        body();
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the body threw: " << error.what();
      } catch (...) {
        ADD_FAILURE() << "the body threw something unknown";
      }
      report = failuresSince(first);
    }
    writeAll(fds[1], report);
    ::_exit(0);
  }
  ::close(fds[1]);
  // Read before waiting: a child whose report is larger than the pipe holds would block in its
  // write and never exit. The parent's own write end has to be closed by now, or the end would not
  // come.
  const std::string report = readAll(fds[0]);
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status))
    ADD_FAILURE() << "the child running as user " << kUnprivilegedUser << " died of signal "
                  << WTERMSIG(status);
  reportAgain(report);
}

}  // namespace testsupport
