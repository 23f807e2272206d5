#pragma once
// The file a writer is about to change, found and checked before anything is
// written: links followed, a regular file, writable, opened without blocking and
// locked against other writers for as long as the object lives.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "db/system_file.h"

namespace db {

// How long a writer tries again while another process holds the file's lock.
inline constexpr std::chrono::milliseconds kLockPatience{2000};

enum class TargetUse { Replace, Append };

struct FileTarget {
  std::filesystem::path path;  // the file itself, symbolic links followed
  std::string shown;           // the name the caller gave, for messages
  UniqueFd fd;                 // open for writing; not valid when there is no file yet
  struct stat status {};       // taken under the lock
  bool readable = false;       // fd also reads
  bool created = false;        // an append made the file: its name is not on disk yet

  bool exists() const { return fd.valid(); }
  std::filesystem::path folder() const;
};

// Finds, checks, opens and locks the file. A missing file is no failure: for a
// replacement the result has no descriptor, for an append the file is created.
// Throws FileError (kNotRegularFile, kFileAccess, kFileLocked, kFileNotFound) with the reason and
// "nothing was written".
FileTarget openTarget(const std::filesystem::path& given, TargetUse use);

// The number of a failed write: kDiskFull for a write that ran out of room, else kFileAccess.
int writeErrorNumber(int error);

// Flushes the folder's entries (a rename, a new name) to disk; returns 0 or errno.
int syncFolder(const std::filesystem::path& folder);

}  // namespace db
