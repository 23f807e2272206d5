#pragma once
// The two ways the editor writes a file. Both take bytes that are already encoded,
// write all of them or leave the file as it was, and never block on what is not a
// regular file. Plain POSIX, no Qt: they may run on any thread.
//
// Before writing, both follow symbolic links (a link stays a link), refuse what is
// not a regular file (a named pipe, a device, a folder), refuse a file without any
// write permission (also for root), and take flock(LOCK_EX) on the file, waiting
// briefly while another process holds it. Every failure names the system's reason.
#include <filesystem>
#include <string>
#include <string_view>

#include "db/byte_producer.h"
#include "db/file_identity.h"
#include "db/save_backup.h"

namespace db {

// Replaces the file's bytes by what produce hands out.
//
// Normally through a new file beside it, given the old file's owner, group, mode
// (setuid and setgid included) and extended attributes (ACLs included), flushed to
// disk and renamed over the old one: the old bytes stay unless every new byte is
// written. A missing file is made new.
//
// When no such replacement can be made (another user's file that this user may
// write, an attribute this user cannot give, or other hard links to the file), the
// new bytes go into the file itself, after a complete copy of the old bytes has
// been put on disk beside it (saveBackupOf). A failed write puts the old bytes back;
// a crash leaves the old bytes, the new ones, or the old ones in that copy. A
// copy left from an earlier save is never overwritten: the save is refused.
//
// Throws FileError: kNotRegularFile not a regular file, kFileAccess no write permission or no safe
// way to write, kFileLocked locked by another process, kSaveBackupLeft a copy left from an earlier
// save, kDiskFull out of room, kChangedOnDisk changed by another program, kFileAccess any other
// failure.
//
// known: the file as the caller last saw it (checked for changes by others just
// before); when the file under the lock is another, kChangedOnDisk and nothing is written.
// Returns the identity of the bytes written, hashed while writing.
FileIdentity replaceFileContents(const std::filesystem::path& path, const ByteProducer& produce,
                                 const FileIdentity* known = nullptr);
FileIdentity replaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// Appends lines after the file's last byte, creating the file when it is absent.
// When the file's last line has no line end, CR LF comes first, so the appended
// lines never join it. A failed or short write cuts the file back to its old
// length, at its old modification time. Throws as replaceFileContents does.
//
// known: the file as the caller last read or wrote it. Under the lock the file is
// then compared with it (status, then a hash of its bytes), so the caller learns
// whether the file is now exactly those bytes plus the appended ones. With
// AppendWhen::OnlyIfKnown, a file that is not exactly known is left as it is
// (nothing written, appended false).
struct AppendedFile {
  bool appended = true;       // false: OnlyIfKnown, and the file was not known
  bool wasKnown = false;      // before the append the file was exactly known
  bool lineEndAdded = false;  // CR LF went first, the last line had none
  FileIdentity identity;      // after the append; its hash only when wasKnown
};
enum class AppendWhen { Always, OnlyIfKnown };
AppendedFile appendLinesToFile(const std::filesystem::path& path, std::string_view bytes,
                               const FileIdentity* known = nullptr,
                               AppendWhen when = AppendWhen::Always);

}  // namespace db
