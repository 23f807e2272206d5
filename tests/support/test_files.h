#pragma once
// Real files for the tests: a fresh temporary folder, and bytes in and out.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in
// it when the test ends. Tests make files and folders read-only; the owner's
// rights are given back first so that everything goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Throws when the file cannot be written or read.
void writeBytes(const std::filesystem::path& file, std::string_view bytes);
std::string readBytes(const std::filesystem::path& file);
// The names of the entries of a folder, sorted.
std::vector<std::string> listNames(const std::filesystem::path& dir);

}  // namespace testsupport
