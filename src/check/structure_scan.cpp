/*
 * Cuts text into lines at CR, LF or CR LF, counts the items between commas and reports lines that
 * do not hold exactly one record. scan finds the delimiters, endLine counts a line's items and
 * judge decides on it. Lines with too few items wait in a queue, since several in a row may make
 * up one record. Input comes either in pieces through add, closed by finish, or at once through
 * scanWhole; the comma count and line number carry over from piece to piece.
 */
#include "check/structure_scan.h"

#include <algorithm>
#include <vector>

#include "db/ascii.h"
#include "db/cp932.h"
#include "db/error_number.h"
#include "db/item_cutter.h"
#include "db/regular_file_reader.h"
#include "db/utf8.h"

namespace check {
namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

int32_t clampedItems(int64_t items) {
  return static_cast<int32_t>(std::min<int64_t>(items, std::numeric_limits<int32_t>::max()));
}

// The casts keep bytes from 0x80 up from being shifted as negative numbers; bytes 0x82 0xA0 give
// "82 A0".
std::string hexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

}  // namespace

// Counts the bytes the text takes in code page 932: one for ASCII and half-width katakana, two for
// other characters. "a" followed by a hiragana gives 1 + 2 = 3.
int64_t codePage932Width(std::string_view utf8) {
  int64_t width = 0;
  for (size_t at = 0; at < utf8.size();) {
    // At least 1, so that the loop moves on whatever the bytes are.
    const size_t length = std::max<size_t>(1, db::utf8::characterLength(utf8, at));
    // U+FF61 to U+FF9F, half-width katakana, are EF BD A1 to EF BE 9F.
    const bool halfWidth = length == 3 && static_cast<unsigned char>(utf8[at]) == 0xEF &&
                           ((static_cast<unsigned char>(utf8[at + 1]) == 0xBD &&
                             static_cast<unsigned char>(utf8[at + 2]) >= 0xA1) ||
                            (static_cast<unsigned char>(utf8[at + 1]) == 0xBE &&
                             static_cast<unsigned char>(utf8[at + 2]) <= 0x9F));
    width += length == 1 || halfWidth ? 1 : 2;
    at += length;
  }
  return width;
}

// Bytes are checked only for text in the file's own bytes; decoded text is no longer in code page
// 932.
StructureScanner::StructureScanner(int itemsPerRecord, Spelling spelling, bool checkBytes,
                                   StructureSink sink)
    : itemsPerRecord_(itemsPerRecord),
      spelling_(spelling),
      checkBytes_(checkBytes && spelling == Spelling::FileBytes),
      sink_(std::move(sink)) {}

// Scans what is new and drops the finished lines. After "a,b\nc," the buffer keeps "c,", scanned_
// is 2 and the comma already counted stays in commas_, so the next piece goes on from there.
void StructureScanner::add(std::string_view piece) {
  buffer_.append(piece);
  const size_t stop = scan(buffer_, false);
  // Keep only the current line, so that memory holds a line and a piece.
  buffer_.erase(0, lineStart_);
  scanned_ = stop - lineStart_;
  lineStart_ = 0;
}

// Being final lets a CR in last place end its line. What follows the last line end is judged only
// if it is not empty, so a closing line end adds no blank line.
void StructureScanner::finish() {
  scan(buffer_, true);
  if (lineStart_ < buffer_.size()) endLine(buffer_, buffer_.size(), false);
  reportShortLines();
  buffer_.clear();
  scanned_ = lineStart_ = 0;
}

void StructureScanner::scanWhole(std::string_view text) {
  scanned_ = lineStart_ = 0;
  scan(text, true);
  if (lineStart_ < text.size()) endLine(text, text.size(), false);
  reportShortLines();
}

size_t StructureScanner::scan(std::string_view text, bool final) {
  const char* const data = text.data();
  const size_t size = text.size();
  // Kept outside the loop because the LF may fall in the next block of 64 bytes, where it has a
  // bit of its own.
  size_t skippedLf = kNone;  // the LF of a CR LF
  for (size_t block = scanned_; block < size; block += 64) {
    // Each set bit marks a delimiter; bits & (bits - 1) clears the lowest one, which the count of
    // trailing zeros has just located.
    for (uint64_t bits = db::delimiterBits(data + block, data + size); bits != 0;
         bits &= bits - 1) {
      const size_t at = block + static_cast<size_t>(__builtin_ctzll(bits));
      const char c = data[at];
      if (c == ',') {
        // Measured from the start of the line, so it stays right when add removes earlier lines
        // from the buffer.
        if (++commas_ == itemsPerRecord_) recordEnd_ = at - lineStart_;
        continue;
      }
      if (at == skippedLf) continue;
      // The CR is left unscanned and the next call starts at it; the commas before it are not
      // counted twice.
      if (c == '\r' && at + 1 == size && !final) return at;  // an LF may follow
      const bool crLf = c == '\r' && at + 1 < size && data[at + 1] == '\n';
      if (crLf) skippedLf = at + 1;
      endLine(text, at, true);
      lineStart_ = at + (crLf ? 2 : 1);
    }
  }
  return size;
}

// "a,b,c" has 2 commas and 3 items. "a,b,c," also has 3 at the end of the file, but 4 when a line
// end follows.
void StructureScanner::endLine(std::string_view all, size_t end, bool hasLineEnd) {
  const std::string_view text = all.substr(lineStart_, end - lineStart_);
  // A comma at the very end of the file ends the last item; no empty item follows.
  const int64_t items = !hasLineEnd && text.ends_with(',') ? commas_ : commas_ + 1;
  if (checkBytes_) checkBytes(text);
  judge(text, items);
  commas_ = 0;
  ++line_;
}

// Every outcome but a short line first reports the short lines that wait, since another kind of
// line breaks their run. A line that starts with "//" but has a record's number of items counts as
// a record.
void StructureScanner::judge(std::string_view text, int64_t items) {
  if (text.empty()) {
    reportShortLines();
    report(Kind::BlankLine, line_, 1, 1);
    return;
  }
  if (text.starts_with("//") && items != itemsPerRecord_) {
    reportShortLines();
    report(Kind::CommentLine, line_, 1, items);
    return;
  }
  if (items == itemsPerRecord_) {
    reportShortLines();
    return;
  }
  if (items > itemsPerRecord_) {
    reportShortLines();
    // Points at the comma after the last item that fits: with 3 items to a record, "a,b,c,d" gives
    // column 6.
    report(Kind::TooManyItems, line_, columnOf(text, recordEnd_), items);
    return;
  }
  shortLines_.push_back({line_, columnOf(text, text.size()), items});
  shortItems_ += items;
  settleShortLines();
}

// Short lines in a row make one record when their items add up to a record's; the
// first of them is reported as short while they add up to more.
void StructureScanner::settleShortLines() {
  // With 10 items to a record, lines of 4, 3 and 7 add up to 14: the first is reported and the
  // other two make a split record. A single short line has fewer items than a record, so the loop
  // never empties the queue.
  while (shortItems_ > itemsPerRecord_) {
    const ShortLine first = shortLines_.front();
    shortLines_.pop_front();
    shortItems_ -= first.items;
    report(Kind::TooFewItems, first.line, first.endColumn, first.items);
  }
  if (shortItems_ == itemsPerRecord_) {
    const ShortLine& first = shortLines_.front();
    report(Kind::RecordSplit, first.line, first.endColumn, first.items, shortLines_.back().line);
    shortLines_.clear();
    shortItems_ = 0;
  }
}

void StructureScanner::reportShortLines() {
  for (const ShortLine& l : shortLines_) report(Kind::TooFewItems, l.line, l.endColumn, l.items);
  shortLines_.clear();
  shortItems_ = 0;
}

void StructureScanner::report(Kind kind, int64_t line, int64_t column, int64_t items,
                              int64_t lastLine) {
  Finding f;
  f.kind = kind;
  f.line = line;
  f.column = column;
  f.items = clampedItems(items);
  f.itemsPerRecord = itemsPerRecord_;
  f.lastLine = lastLine;
  sink_(std::move(f));
}

// The first bytes of the line that are not code page 932. A line that reads as
// UTF-8 is wrong from its first character above ASCII: the bytes before the one
// the decoder stops at often make other characters by chance.
void StructureScanner::checkBytes(std::string_view text) {
  if (db::isAscii(text)) return;
  size_t at = 0;
  try {
    // The decoded text is not needed; what counts is whether decoding throws, and at which byte.
    db::cp932::decode(text);
    return;
  } catch (const db::FileError& error) {
    at = static_cast<size_t>(error.byteOffset().value_or(0));
  }
  Finding f;
  f.kind = Kind::FileNotCodePage932;
  f.line = line_;
  // For "a," followed by U+3042 in UTF-8, at is 2, the value is "E3 81 82" and the column is 3.
  if (db::utf8::isWellFormed(text)) {
    at = static_cast<size_t>(
        std::find_if(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        text.begin());
    f.value = hexBytes(text.substr(at, db::utf8::characterLength(text, at)));
    // What the item reads as from there, a few characters of it.
    size_t end = at;
    for (int characters = 0; end < text.size() && text[end] != ',' && characters < 16; ++characters)
      end += db::utf8::characterLength(text, end);
    f.shown = text.substr(at, end - at);
  } else {
    // Kept inside the line, so that text[at] exists even if the decoder stopped at its end.
    at = std::min(at, text.size() - 1);
    const bool twoBytes =
        db::cp932::isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
    f.value = hexBytes(text.substr(at, twoBytes ? 2 : 1));
  }
  f.column = static_cast<int64_t>(at) + 1;
  sink_(std::move(f));
}

// Both spellings give the column in the file's code page 932 bytes. After "a" and a hiragana the
// column is 4, though the offset is 3 in the file's bytes and 4 in UTF-8.
int64_t StructureScanner::columnOf(std::string_view text, size_t offset) const {
  if (spelling_ == Spelling::FileBytes) return static_cast<int64_t>(offset) + 1;
  return codePage932Width(text.substr(0, offset)) + 1;
}

// When reading fails midway, findings already handed out stand, but finish is not run, so waiting
// short lines go unreported.
bool scanFileStructure(const std::filesystem::path& file, int itemsPerRecord, bool checkBytes,
                       const StructureSink& sink) {
  StructureScanner scanner(itemsPerRecord, Spelling::FileBytes, checkBytes, sink);
  try {
    db::RegularFileReader reader(file);
    std::vector<char> piece(size_t{1} << 20);
    while (const size_t got = reader.read(piece.data(), piece.size()))
      scanner.add(std::string_view(piece.data(), got));
  } catch (const db::FileError&) {
    return false;
  }
  scanner.finish();
  return true;
}

}  // namespace check
