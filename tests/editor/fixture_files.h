#pragma once
// Real files for the editor's tests: a temporary directory and the three data files
// written in code page 932, one record a line.
#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

using Items = std::vector<std::string>;
using Records = std::vector<Items>;

// A fresh directory, removed with everything in it (permissions restored first).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes the records as lines: items joined by ",", each line ended by lineEnd,
// the text encoded in code page 932.
void writeItemFile(const std::filesystem::path& file, const Records& records,
                   const std::string& lineEnd = "\r\n");
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
std::string readBytes(const std::filesystem::path& file);

// A monster-table record: id, link key, name and 26 unused items.
Items monsterRecord(const std::string& id, const std::string& link, const std::string& name);

// The bytes of one line as save and append write it.
std::string lineBytes(const Items& items);

}  // namespace fixture
