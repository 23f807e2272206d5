/*
 * Turns item lists into comma-separated CP932 lines, either as bytes to compare with or as a whole
 * file; items are not quoted, so a comma inside one would split it.
 */
#include "fixture_files.h"

#include "db/cp932.h"

namespace fixture {

namespace fs = std::filesystem;

std::string lineBytes(const Items& items) {
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ',';
    line += items[i];
  }
  return db::cp932::encode(line) + "\r\n";
}

void writeItemFile(const fs::path& file, const Records& records, const std::string& lineEnd) {
  std::string text;
  for (const Items& items : records) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) text += ',';
      text += items[i];
    }
    text += lineEnd;
  }
  writeBytes(file, db::cp932::encode(text));
}

Items monsterRecord(const std::string& id, const std::string& link, const std::string& name) {
  Items items{id, link, name};
  // The fillers "0" to "25" bring the record to 29 items.
  for (int i = 0; i < 26; ++i) items.push_back(std::to_string(i));
  return items;
}

}  // namespace fixture
