#pragma once
// The file beside the target that holds the old bytes while a save writes into
// the file itself; it is gone again once the new bytes are on disk.
#include <filesystem>
#include <string_view>

namespace db {

inline constexpr std::string_view kSaveBackupSuffix = ".save-backup";

inline std::filesystem::path saveBackupOf(const std::filesystem::path& target) {
  std::filesystem::path backup = target;
  backup += kSaveBackupSuffix;
  return backup;
}

}  // namespace db
