#pragma once
// What --fix mends in a data file, because the mend is mechanical and the editor
// refuses (or changes) the file until it is made:
//
//   - line ends of LF alone or CR alone become CR LF, as the editor writes them;
//   - a file saved as UTF-8 (with or without a byte order mark) is written in code
//     page 932, when every character of it has a code there; else nothing of the
//     file changes, and the first character without a code is named;
//   - blank lines at the end of the file are removed.
//
// Everything else is left to a person. The write is the editor's own save
// (db::replaceFileContents): all of it or nothing, owner, group, mode and links kept,
// and refused while another program (the editor saving) holds the file's lock or
// changed the file since it was read here.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "db/file_identity.h"

namespace check {

struct Mending {
  bool readable = false;       // a regular file that could be read; nothing else is mended
  std::string before, after;   // the file's bytes, and as mended
  db::FileIdentity known;      // the file as it was read
  int64_t lineEnds = 0;        // lines that end in LF or CR alone
  bool fromUtf8 = false;       // the file was UTF-8 and is now code page 932
  bool byteOrderMark = false;  // removed, whether or not the rest was UTF-8
  int64_t blankLinesAtEnd = 0;
  int64_t firstBlankLine = 0;  // the line of the first of them
  // A UTF-8 file with a character that code page 932 has no code for: the
  // character and its line and column (in UTF-8 bytes); the file stays as it is.
  std::string unmappable;
  int64_t unmappableLine = 0, unmappableColumn = 0;

  bool changes() const { return readable && before != after; }
};

// Reads the file and works out its mending; never throws (a file that cannot be
// read is not readable, and the check tells why).
Mending planMending(const std::filesystem::path& file);

// Writes the mended bytes. Throws db::FileError when the save refuses or fails;
// the file is then as it was.
void writeMending(const std::filesystem::path& file, const Mending& mending);

}  // namespace check
