#pragma once
// Small pieces of POSIX file handling the writers share: an owned descriptor, the
// system's reason for an errno, writes that are checked to the last byte, and the
// advisory lock that writers of the database take.
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace db {

// The system's own sentence for an errno ("No space left on device").
std::string systemReason(int error);

// A file descriptor closed with the object.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();
  void reset();

 private:
  int fd_ = -1;
};

// Writes every byte at the file's current position (offset < 0) or from offset
// on, going on after short writes and signals. Returns 0, or the errno that stopped it.
int writeFully(int fd, std::string_view bytes, off_t offset = -1);

// Reads exactly size bytes from offset; returns 0, or the errno (EIO for a file
// that turned out shorter).
int readFully(int fd, char* data, size_t size, off_t offset);

// Takes flock(LOCK_EX) without blocking, trying again until patience has passed
// while another process holds it. Returns 0, EWOULDBLOCK when the other holder
// kept it, or another errno.
int lockExclusively(int fd, std::chrono::milliseconds patience);

// What a file is when it is not a regular one, for a refusal ("a named pipe").
std::string kindOfFile(mode_t mode);

}  // namespace db
