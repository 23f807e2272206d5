#pragma once
// Real files in a fresh temporary directory, and the few helpers the data layer
// tests share.
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "db/error_number.h"
#include "test_files.h"
#include "unprivileged_user.h"

namespace dbtest {

using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// The error number a call throws as a FileError, or 0; the reason goes to message.
template <class Call>
int errorOf(Call call, std::string* message = nullptr) {
  try {
    call();
  } catch (const db::FileError& error) {
    if (message) *message = error.what();
    return error.number();
  }
  return 0;
}

// The names in a directory, sorted, joined by blanks.
std::string listDirectory(const std::filesystem::path& dir);
// The whole file decoded, through the loaders' own reader. Throws like it.
std::string readDecodedFile(const std::filesystem::path& file);
// UTF-8 text as code page 932 bytes.
std::string sjis(std::string_view utf8);

// Permission bits do not stop root: tests that rely on them run their checks as
// the unprivileged user there (asUnprivilegedUser).
using testsupport::asUnprivilegedUser;
using testsupport::runningAsRoot;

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
