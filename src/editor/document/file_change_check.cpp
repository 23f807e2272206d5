#include "editor/document/file_change_check.h"

#include "db/error_number.h"
#include "db/identify_file.h"

namespace editor {

FileCheck checkFileSince(const std::filesystem::path& file, const db::FileIdentity& known) {
  FileCheck check;
  try {
    check.now = db::identifyFile(file);
    check.since = *check.now == known ? FileSince::Unchanged : FileSince::Changed;
  } catch (const db::FileError& error) {
    if (error.number() == db::kFileNotFound) check.since = FileSince::Gone;
    // Still being written by someone else: changed, whatever it will hold.
    if (error.number() == db::kFileChanged) check.since = FileSince::Changed;
  }
  return check;
}

}  // namespace editor
