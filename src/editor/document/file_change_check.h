#pragma once
// Whether another program changed the database since the editor last read or
// wrote it: the file is identified again (device, inode, size, time and a hash of
// its bytes) and compared with what the editor remembers.
#include <filesystem>
#include <optional>

#include "db/file_identity.h"

namespace editor {

enum class FileSince {
  Unchanged,  // the very bytes the editor knows
  Changed,    // another program wrote it (also keeping its size and time)
  Gone,       // removed: there is nothing of anyone's to overwrite
  Unknown,    // it cannot be read now; the save itself says why it cannot write
};

struct FileCheck {
  FileSince since = FileSince::Unknown;
  std::optional<db::FileIdentity> now;  // when it could be read whole
};

FileCheck checkFileSince(const std::filesystem::path& file, const db::FileIdentity& known);

}  // namespace editor
