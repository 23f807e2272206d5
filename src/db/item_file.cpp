/*
 * Turns a file into one decoded string in memory and lets an ItemReader own such a string, so
 * items can be views into it.
 */
#include "db/item_file.h"

#include "db/decoded_file_reader.h"
#include "db/failure_translation.h"
#include "db/item_cutter.h"

namespace db {

ItemReader::ItemReader(std::string text) : text_(std::move(text)) {}

bool ItemReader::readItems(int count, std::string_view* out) {
  return cutItems(text_, pos_, count, out);
}

std::string readDecodedFile(const std::filesystem::path& path) {
  return translatingOutOfMemory(path.string() + " does not fit in memory", [&] {
    std::string text;
    DecodedFileReader reader(path, text);
    // The loop needs no body: next fills text through the reader.
    while (reader.next()) {
    }
    return text;
  });
}

}  // namespace db
