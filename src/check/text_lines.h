#pragma once
// Line numbers of places in a file: a line end is CR LF, a lone LF or a lone CR, as
// the item reader counts them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace check {

// The line of offsets into one text, asked in ascending order: each question only
// counts the line ends since the one before, so a whole file costs one pass.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  // The line (from 1) that the byte at offset stands on; offset not below the last.
  int64_t lineAt(size_t offset);

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int64_t line_ = 1;
};

// The line and column (in code page 932 bytes, from 1) of offset in the loaded
// text of a file, given a place before it: the start of the record it belongs to and
// that record's line.
struct TextPlace {
  int64_t line = 0;
  int64_t column = 0;
};
// The text is UTF-8, or code page 932 bytes where codePage932 says so; the column
// counts code page 932 bytes either way.
TextPlace placeInText(std::string_view text, bool codePage932, size_t recordStart,
                      int64_t recordLine, size_t offset);

// The line of byte offset in the file's raw bytes, or nothing when the file cannot
// be read as a regular file. Code page 932 has no trail byte equal to CR or LF, so
// the raw bytes count lines as the decoded text does.
std::optional<int64_t> lineOfByte(const std::filesystem::path& file, uint64_t offset);

}  // namespace check
