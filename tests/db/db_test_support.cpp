/*
 * Lists directories, runs files and text through the code page 932 conversions, and limits file
 * size for as long as one object lives.
 */
#include "db_test_support.h"

#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "db/cp932.h"
#include "db/decoded_file_reader.h"

namespace dbtest {

std::string listDirectory(const std::filesystem::path& dir) {
  std::string list;
  for (const auto& name : testsupport::listNames(dir)) list += (list.empty() ? "" : " ") + name;
  return list;
}

std::string readDecodedFile(const std::filesystem::path& file) {
  std::string text;
  db::DecodedFileReader reader(file, text);
  while (reader.next()) {
  }
  return text;
}

std::string sjis(std::string_view utf8) {
  return db::cp932::encode(utf8);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &old_);
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_;
  // Only the soft limit is lowered, since an unprivileged process cannot raise a lowered hard
  // limit again.
  limit.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  // Comes after the limit is restored, so no write meets the lowered limit with SIGXFSZ active.
  std::signal(SIGXFSZ, oldHandler_);
}

}  // namespace dbtest
