#pragma once
// Where the items of a file stop making records, line by line: the editor reads
// items across line ends, so one wrong line shifts every record after it and the
// load only fails at the end of the file, if at all. Each line is judged on its own:
//
//   - a blank line (one empty item to the editor),
//   - a line beginning with // that does not hold a record's items (there are no
//     comment lines: the editor reads it as items),
//   - a line with more items than a record (at the comma that begins the surplus),
//   - a line with fewer items than a record (at its line end),
//   - a record whose items are spread over two or more lines (at the first line end),
//
// and, when asked, bytes that are not code page 932 text, the first of each line.
//
//   check::StructureScanner scanner(10, check::Spelling::FileBytes, true, sink);
//   scanner.add(piece);  // as often as the file comes
//   scanner.finish();
//
// Findings carry kind, line, column, items, itemsPerRecord, lastLine and, for bytes,
// value (the bytes in hex) and shown (what they read as in UTF-8); the caller names
// the file. They are handed out in line order as soon as they are known.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "check/finding.h"

namespace check {

// How the scanned text is spelt: the file's own bytes, or the UTF-8 text decoded
// from them. Columns are the file's bytes either way; commas and line ends are the
// same bytes in both, so the lines and items are too.
enum class Spelling { FileBytes, Decoded };

using StructureSink = std::function<void(Finding&&)>;

class StructureScanner {
 public:
  StructureScanner(int itemsPerRecord, Spelling spelling, bool checkBytes, StructureSink sink);

  void add(std::string_view piece);
  void finish();
  // The same for a whole text at once, without copying it (instead of add and finish).
  void scanWhole(std::string_view text);

 private:
  struct ShortLine {
    int64_t line;
    int64_t endColumn;
    int64_t items;
  };
  // Handles every line that ends in text from lineStart_; returns where it stopped
  // (before a last CR that an LF may follow, unless final).
  size_t scan(std::string_view text, bool final);
  void endLine(std::string_view text, size_t end, bool hasLineEnd);
  void judge(std::string_view text, int64_t items);
  void checkBytes(std::string_view text);
  void settleShortLines();
  void reportShortLines();
  void report(Kind kind, int64_t line, int64_t column, int64_t items, int64_t lastLine = 0);
  int64_t columnOf(std::string_view text, size_t offset) const;

  const int itemsPerRecord_;
  const Spelling spelling_;
  const bool checkBytes_;
  StructureSink sink_;
  std::string buffer_;  // from the start of the current line
  size_t scanned_ = 0;  // delimiters before this offset of buffer_ are counted
  size_t lineStart_ = 0;
  int64_t line_ = 1;
  int64_t commas_ = 0;    // of the current line so far
  size_t recordEnd_ = 0;  // the comma that ends a record's last item, from the line start
  std::deque<ShortLine> shortLines_;  // that may yet make one record together
  int64_t shortItems_ = 0;
};

// Scans a file's bytes as they are read (a regular file only). False when the file
// cannot be read to its end; what was found until then has been handed out.
bool scanFileStructure(const std::filesystem::path& file, int itemsPerRecord, bool checkBytes,
                       const StructureSink& sink);

// The width of UTF-8 text decoded from code page 932 in that code page's bytes: one
// for ASCII and half-width katakana, two for every other character.
int64_t codePage932Width(std::string_view utf8);

}  // namespace check
