#pragma once
// Reads a file in pieces of 1 MiB and decodes each piece straight into a text,
// so that the raw bytes never stand in memory whole and each piece can be used
// while it is still in the cache.
#include <filesystem>
#include <string>

#include "db/cp932.h"

namespace db {

class DecodedFileReader {
 public:
  // Opens the file; throws 53 when it does not exist, 75 when it cannot be opened
  // or is a directory. Decoded text is appended to text.
  DecodedFileReader(const std::filesystem::path& file, std::string& text);
  ~DecodedFileReader();
  DecodedFileReader(const DecodedFileReader&) = delete;
  DecodedFileReader& operator=(const DecodedFileReader&) = delete;

  // Decodes the next piece; false once the file is read to its end. Throws 75
  // for a read error, 1001 (naming the file and the offset) for bad bytes.
  bool next();

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  std::string piece_;
  cp932::Decoder decoder_;
};

}  // namespace db
