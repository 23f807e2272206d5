#pragma once
// Reads a file in pieces of 1 MiB and decodes each piece straight into a text,
// so that the raw bytes never stand in memory whole and each piece can be used
// while it is still in the cache. The bytes are hashed as they pass, so the
// identity of exactly what was read comes without a second pass.
#include <filesystem>
#include <string>

#include "db/cp932.h"
#include "db/file_identity.h"
#include "db/regular_file_reader.h"

namespace db {

class DecodedFileReader {
 public:
  // Opens the file; throws kFileNotFound when it does not exist, kNotRegularFile for a pipe, device
  // or socket, kFileAccess for a folder or a file that cannot be opened. Decoded text is appended
  // to text.
  DecodedFileReader(const std::filesystem::path& file, std::string& text);

  // Decodes the next piece; false once the file is read to its end. Throws kFileAccess
  // for a read error, kNotCodePage932 (naming the file and the offset) for bad bytes, kFileChanged
  // at the end when the file changed while it was read.
  bool next();

  // Once next gave false: the identity of the bytes read.
  const FileIdentity& identity() const { return identity_; }

 private:
  std::filesystem::path file_;
  RegularFileReader reader_;
  std::string piece_;
  cp932::Decoder decoder_;
  FileIdentity identity_;
};

}  // namespace db
