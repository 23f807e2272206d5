#pragma once
// Error numbers carried by every failure of the data files. 53 and 62 are the
// numbers the startup dialog knows by name; the others are fixed here so that the
// "unknown error" dialog always shows the same number for the same cause.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace db {

enum ErrorNumber : int {
  kOverflow = 6,            // a record counter would pass the largest signed 32-bit number
  kOutOfMemory = 7,         // a table or buffer could not grow
  kFileNotFound = 53,       // a file to be read does not exist
  kDiskFull = 61,           // a write ran out of space
  kInputPastEnd = 62,       // the file ends inside a record
  kFileAccess = 75,         // the file exists but cannot be opened, read or written
  kNotCodePage932 = 1001,   // bytes that are not code page 932 text
  kNotEncodable = 1002,     // text that code page 932 cannot encode
  kUnwritableValue = 1003,  // a value that one item of a line cannot carry (comma, line end)
  kFileChanged = 1004,      // the file kept changing while it was read (reported after a few
                            // readings: another program is writing it)
  kNotRegularFile = 1005,   // a named pipe, device or socket stands where a file should (a
                            // folder is 75, a file that cannot be read)
  kFileLocked = 1006,       // another process holds the file's lock (flock) and kept it
  kSaveBackupLeft = 1007,   // the copy of an earlier save's old bytes is still beside the file
  kChangedOnDisk = 1008,    // another program changed the file just before a save took its lock
};

// What the user is told for the editor's own numbers, in the startup dialog and in
// the messages of failed commands.
inline constexpr const char* kFileChangedReason =
    "読み込み中にファイルが他のプログラムによって変更されました(読み直しても変更が続いています)";
inline constexpr const char* kNotRegularFileReason =
    "通常のファイルではありません(名前付きパイプ、デバイスまたはソケットです)";

// A failure of a file operation: its number and a sentence that says why,
// for the message the editor shows, and where the file's bytes went wrong when
// that is known (bytes that are not code page 932). The file it was reading, where
// the reader names it (the startup dialog says where the file is wrong).
class FileError : public std::runtime_error {
 public:
  FileError(int number, const std::string& reason, std::optional<uint64_t> byteOffset = {})
      : std::runtime_error(reason), number_(number), byteOffset_(byteOffset) {}
  int number() const { return number_; }
  std::optional<uint64_t> byteOffset() const { return byteOffset_; }
  const std::string& file() const { return file_; }
  void setFile(std::string file) { file_ = std::move(file); }

 private:
  int number_;
  std::optional<uint64_t> byteOffset_;
  std::string file_;
};

}  // namespace db
