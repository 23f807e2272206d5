/*
 * Wraps the POSIX calls for descriptors, whole transfers and locking so that failures come back as
 * errno values, with 0 for success. The transfer loops and the lock loop try again after EINTR, so
 * a signal is not reported as a failure.
 */
#include "db/system_file.h"

#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace db {

std::string systemReason(int error) {
  // The category's message is strerror_r's, safe on any thread.
  return std::generic_category().message(error);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before the new one is taken. Without the self test, moving an
    // object onto itself would close the descriptor it is to keep.
    reset();
    fd_ = other.release();
  }
  return *this;
}

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int writeFully(int fd, std::string_view bytes, off_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t left = bytes.size() - done;
    // Each pass starts where the last one stopped: of 10 bytes at offset 100, a first write of 4
    // leaves 6 for offset 104.
    const ssize_t n =
        offset < 0 ? ::write(fd, bytes.data() + done, left)
                   : ::pwrite(fd, bytes.data() + done, left, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;  // a write that takes nothing and names no reason
    done += static_cast<size_t>(n);
  }
  return 0;
}

int readFully(int fd, char* data, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

int lockExclusively(int fd, std::chrono::milliseconds patience) {
  constexpr long kPauseNs = 20'000'000;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    // Saved at once, because later calls may overwrite errno.
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) return error;
    // Tested after a failed try, so a patience of zero still gives one attempt.
    if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    timespec pause{0, kPauseNs};
    ::nanosleep(&pause, nullptr);
  }
}

std::string kindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISREG(mode)) return "a regular file";
  return "not a regular file";
}

}  // namespace db
