#include "fixture_files.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "db/cp932.h"

namespace fixture {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "skilldb-editor-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests make files and folders read-only; give them back before removing.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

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

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Items monsterRecord(const std::string& id, const std::string& link, const std::string& name) {
  Items items{id, link, name};
  for (int i = 0; i < 26; ++i) items.push_back(std::to_string(i));
  return items;
}

}  // namespace fixture
