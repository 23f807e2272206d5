#pragma once
// Real files in a fresh temporary directory, and the few helpers the data layer
// tests share.
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace dbtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void writeBytes(const std::filesystem::path& file, std::string_view bytes);
std::string readBytes(const std::filesystem::path& file);
// The names in a directory, sorted.
std::string listDirectory(const std::filesystem::path& dir);
// UTF-8 text as code page 932 bytes.
std::string sjis(std::string_view utf8);

// Permission bits do not stop root; tests that rely on them skip there.
bool runningAsRoot();

// Lowers the largest file size this process may write (RLIMIT_FSIZE), which stops
// a write part way even for root. SIGXFSZ is ignored meanwhile, so the write fails
// with EFBIG instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace dbtest
