#include "db/decoded_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "db/error_number.h"

namespace db {
namespace {

constexpr size_t kPieceSize = size_t{1} << 20;

}  // namespace

DecodedFileReader::DecodedFileReader(const std::filesystem::path& file, std::string& text)
    : file_(file), decoder_(text) {
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      throw FileError(kFileNotFound, file.string() + " does not exist");
    }
    throw FileError(kFileAccess, file.string() + " cannot be opened: " + std::strerror(error));
  }
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || S_ISDIR(status.st_mode)) {
    const std::string reason = S_ISDIR(status.st_mode) ? "it is a directory" : std::strerror(errno);
    ::close(fd_);
    throw FileError(kFileAccess, file.string() + " cannot be read: " + reason);
  }
  if (S_ISREG(status.st_mode)) {
    // A two-byte character takes three bytes decoded; mostly the text is shorter.
    const auto size = static_cast<size_t>(status.st_size);
    text.reserve(text.size() + size + size / 2 + 64);
  }
  piece_.resize(kPieceSize);
}

DecodedFileReader::~DecodedFileReader() {
  ::close(fd_);
}

bool DecodedFileReader::next() {
  ssize_t got;
  do {
    got = ::read(fd_, piece_.data(), piece_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    throw FileError(kFileAccess, file_.string() + " cannot be read: " + std::strerror(errno));
  }
  try {
    if (got == 0) {
      decoder_.finish();
      return false;
    }
    decoder_.append(std::string_view(piece_.data(), static_cast<size_t>(got)));
  } catch (const FileError& error) {
    throw FileError(error.number(), file_.string() + ": " + error.what());
  }
  return true;
}

}  // namespace db
