#pragma once
// Real files for the fault tests: a private folder, bytes in and out, and a skill
// database of any size in the form that save-all writes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fault {

// A fresh folder under the system's temporary folder, removed with everything in it.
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

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Names of the entries of a folder, sorted.
std::vector<std::string> listNames(const std::filesystem::path& dir);

// A skill database of records lines (the header included), CR LF after each. The
// variant changes every value, and the length of the lines, so two variants of one
// size never share their bytes.
std::string skillDatabaseBytes(int32_t records, int variant);

// Pads the first line with blanks (they belong to its last item) so that the size
// is a multiple of 4096 bytes.
std::string padToPageSize(std::string bytes);

// Copies the three files of the example data into dir.
void copyExampleData(const std::filesystem::path& dir);

}  // namespace fault
