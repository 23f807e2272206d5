#pragma once
// Reads a regular file from its first byte to its end, hashing the bytes as they
// pass, and tells at the end whether the file stayed the same while it was read.
// The file is opened without blocking and refused at once unless it is a regular
// file (links followed), so a named pipe, a device, a socket or a folder can
// neither hang the editor nor feed it without end.
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <functional>

#include "db/content_hash.h"
#include "db/file_identity.h"

namespace db {

class RegularFileReader {
 public:
  // Opens file. Throws kFileNotFound when it does not exist, kNotRegularFile for a pipe, device or
  // socket, kFileAccess for a folder or a file that cannot be opened.
  explicit RegularFileReader(const std::filesystem::path& file);
  // Reads a file that is already open (the descriptor stays the caller's), from its
  // first byte, leaving the descriptor's offset alone. Throws kNotRegularFile or kFileAccess as
  // above.
  RegularFileReader(int descriptor, const std::filesystem::path& file);
  ~RegularFileReader();
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;

  // Reads up to size bytes into buffer; 0 once the end is reached. Throws kFileAccess for a
  // read error.
  size_t read(char* buffer, size_t size);

  // After read gave 0: the identity of exactly the bytes read. Throws kFileChanged when the
  // file changed while it was read: its status before and after differ, the bytes
  // read differ in number from its size, or its name now leads to another file.
  FileIdentity finish();

  // For a file read through descriptor() at offsets of the caller's own, bytesRead bytes in all,
  // whose hash the caller took of exactly those bytes: their identity. Throws kFileChanged as
  // finish does.
  FileIdentity finishReadElsewhere(int64_t bytesRead, uint64_t contentHash);

  // Throws kFileChanged when the file's status is no longer that of its opening or its name
  // now leads to another file; otherwise its status now (the hash left 0).
  FileIdentity checkUnchanged() const;

  // The file's size when it was opened.
  int64_t sizeAtOpen() const { return opened_.size; }
  // The open file, for readings at given offsets beside this one (pread).
  int descriptor() const { return fd_; }

 private:
  void checkRegular(const std::string& shown);

  std::filesystem::path file_;
  int fd_ = -1;
  bool ownsDescriptor_ = true;
  int64_t offset_ = 0;
  FileIdentity opened_;
  ContentHash hash_;
};

// Called by a reader between two pieces; tests use it to change a file while it is
// being read. Empty in the program.
void setBetweenPiecesHookForTesting(std::function<void()> hook);

// Runs that hook, if any, for a reading of its own between two of its pieces; readings
// on several threads call it one at a time.
void betweenPieces();

}  // namespace db
