#include "check/mend.h"

#include <exception>

#include "check/structure_scan.h"
#include "db/cp932.h"
#include "db/error_number.h"
#include "db/file_writer.h"
#include "db/regular_file_reader.h"
#include "db/utf8.h"

namespace check {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isCodePage932(std::string_view bytes) {
  try {
    db::cp932::decode(bytes);
    return true;
  } catch (const db::FileError&) {
    return false;
  }
}

// The first character of UTF-8 text that code page 932 has no code for, with its
// line and column; false when every character has one.
bool findUnmappable(std::string_view text, Mending& m) {
  int64_t line = 1;
  size_t lineStart = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t length = std::max<size_t>(1, db::utf8::characterLength(text, at));
    const std::string_view character = text.substr(at, length);
    if (character == "\n" ||
        (character == "\r" && (at + 1 >= text.size() || text[at + 1] != '\n'))) {
      ++line;
      lineStart = at + 1;
    } else if (!db::cp932::canEncode(character)) {
      m.unmappable = character;
      m.unmappableLine = line;
      m.unmappableColumn = static_cast<int64_t>(at - lineStart) + 1;
      return true;
    }
    at += length;
  }
  return false;
}

// Every line end as CR LF, counting the lines that had another.
std::string withCrLf(std::string_view bytes, int64_t& changed) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 32);
  for (size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
      out += "\r\n";
      ++at;
    } else if (c == '\r' || c == '\n') {
      out += "\r\n";
      ++changed;
    } else {
      out += c;
    }
  }
  return out;
}

int64_t lineEndsIn(std::string_view text) {
  int64_t count = 0;
  for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
    ++count;
  return count;
}

// Removes the empty lines after the last line that holds anything (text ends in
// CR LF lines); the last line keeps its own line end.
void dropBlankLinesAtEnd(std::string& text, Mending& m) {
  int64_t blank = 0;
  while (text.ends_with("\r\n\r\n")) {
    text.resize(text.size() - 2);
    ++blank;
  }
  if (blank == 0) return;
  m.blankLinesAtEnd = blank;
  m.firstBlankLine = lineEndsIn(text) + 1;
}

}  // namespace

Mending planMending(const std::filesystem::path& file) {
  Mending m;
  try {
    db::RegularFileReader reader(file);
    char buffer[1 << 16];
    for (size_t n; (n = reader.read(buffer, sizeof buffer)) > 0;) m.before.append(buffer, n);
    m.known = reader.finish();
  } catch (const std::exception&) {
    return m;
  }
  m.readable = true;
  std::string_view text = m.before;
  std::string encoded;
  // Every byte order mark at the start: an editor that adds one may add it again.
  while (text.starts_with(kByteOrderMark)) {
    m.byteOrderMark = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  if ((m.byteOrderMark || !isCodePage932(text)) && db::utf8::isWellFormed(text)) {
    if (findUnmappable(text, m)) {
      m.after = m.before;
      return m;
    }
    encoded = db::cp932::encode(text);
    text = encoded;
    m.fromUtf8 = true;
  }
  m.after = withCrLf(text, m.lineEnds);
  dropBlankLinesAtEnd(m.after, m);
  return m;
}

void writeMending(const std::filesystem::path& file, const Mending& mending) {
  db::replaceFileContents(
      file, [&mending](const db::ByteSink& sink) { sink(mending.after); }, &mending.known);
}

}  // namespace check
