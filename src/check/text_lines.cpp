/*
 * Turns byte offsets into lines and columns. LineCounter remembers how far it has counted and
 * moves only forward, while placeInText starts from a known record and keeps no state. lineOfByte
 * reads up to the offset, then asks a fresh LineCounter.
 */
#include "check/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "check/structure_scan.h"
#include "db/item_cutter.h"

namespace check {

int64_t LineCounter::lineAt(size_t offset) {
  if (offset > text_.size()) offset = text_.size();
  const char* end = text_.data() + offset;
  while (pos_ < offset) {
    const char* p = db::findLineEnd(text_.data() + pos_, end);
    if (p == end) {
      pos_ = offset;
      break;
    }
    ++line_;
    pos_ = db::afterDelimiter(text_, static_cast<size_t>(p - text_.data()));
  }
  return line_;
}

TextPlace placeInText(std::string_view text, bool codePage932, size_t recordStart,
                      int64_t recordLine, size_t offset) {
  TextPlace place{recordLine, 0};
  for (size_t at = recordStart; at < offset; ++at) {
    // A CR before an LF is left for the LF to count, so the pair adds one line.
    if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
      ++place.line;
  }
  size_t lineStart = offset;
  while (lineStart > 0 && text[lineStart - 1] != '\r' && text[lineStart - 1] != '\n') --lineStart;
  const std::string_view before = text.substr(lineStart, offset - lineStart);
  // One three-byte kanji before offset has width 2, which gives column 3.
  place.column = (codePage932 ? static_cast<int64_t>(before.size()) : codePage932Width(before)) + 1;
  return place;
}

std::optional<int64_t> lineOfByte(const std::filesystem::path& file, uint64_t offset) {
  // Opened without waiting, and only read when it is a regular file, so that a
  // file replaced by a pipe meanwhile cannot hold the check up.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char piece[1 << 16];
  while (bytes.size() < offset) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(piece, static_cast<size_t>(got));
  }
  ::close(fd);
  // A file that ends exactly at offset still gets a line.
  if (bytes.size() < offset) return std::nullopt;
  LineCounter lines(bytes);
  return lines.lineAt(static_cast<size_t>(offset));
}

}  // namespace check
