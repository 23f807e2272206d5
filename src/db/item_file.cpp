#include "db/item_file.h"

#include <new>
#include <stdexcept>

#include "db/decoded_file_reader.h"
#include "db/item_cutter.h"

namespace db {

ItemReader::ItemReader(std::string text) : text_(std::move(text)) {}

bool ItemReader::readItems(int count, std::string_view* out) {
  return cutItems(text_, pos_, count, out);
}

std::string readDecodedFile(const std::filesystem::path& path) {
  try {
    std::string text;
    DecodedFileReader reader(path, text);
    while (reader.next()) {
    }
    return text;
  } catch (const std::bad_alloc&) {
    throw FileError(kOutOfMemory, path.string() + " does not fit in memory");
  } catch (const std::length_error&) {
    throw FileError(kOutOfMemory, path.string() + " does not fit in memory");
  }
}

}  // namespace db
