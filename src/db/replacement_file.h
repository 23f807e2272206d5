#pragma once
// The new file a save writes beside the old one and then renames over it. Where
// the system allows, it has no name until it is complete (O_TMPFILE), so that a
// save killed part way leaves nothing behind; elsewhere it has a hidden name of
// its own, removed again when the save fails.
#include <sys/types.h>

#include <filesystem>

#include "db/system_file.h"

namespace db {

class ReplacementFile {
 public:
  // Makes the file in folder, with mode (the umask applies); errno when it fails.
  static int make(const std::filesystem::path& folder, const std::filesystem::path& target,
                  mode_t mode, ReplacementFile& made);
  ReplacementFile() = default;
  ReplacementFile(ReplacementFile&&) = default;
  ReplacementFile& operator=(ReplacementFile&&) = default;
  ~ReplacementFile();

  int fd() const { return fd_.get(); }
  // Puts the file in the target's place (rename); returns 0 or errno. On failure
  // the target is as it was and the replacement goes with the object.
  int replaceTarget();

 private:
  UniqueFd fd_;
  std::filesystem::path target_;
  std::filesystem::path folder_;
  std::filesystem::path name_;  // the hidden name while it has one
};

}  // namespace db
