/*
 * Pulls a file's bytes through a RegularFileReader, opened by name or on a given descriptor, and
 * returns the identity from its finish().
 */
#include "db/identify_file.h"

#include <string>

#include "db/regular_file_reader.h"

namespace db {

namespace {

FileIdentity readToEnd(RegularFileReader& reader) {
  std::string piece(size_t{1} << 20, '\0');
  // The bytes are dropped here.
  while (reader.read(piece.data(), piece.size()) > 0) {
  }
  return reader.finish();
}

}  // namespace

FileIdentity identifyOpenFile(int descriptor, const std::filesystem::path& file) {
  RegularFileReader reader(descriptor, file);
  return readToEnd(reader);
}

FileIdentity identifyFile(const std::filesystem::path& file) {
  RegularFileReader reader(file);
  return readToEnd(reader);
}

}  // namespace db
