#pragma once
// Sequential item files: the one way the editor reads and writes its three text files.
//
// Item syntax (what the reader accepts; the writer's lines always read back as the
// same items):
//   - The text is code page 932, decoded strictly once for the whole file.
//   - An item ends at a comma or at a line end; the comma or line end is consumed
//     with it. CR LF, a lone LF and a lone CR each count as one line end.
//   - Reading runs across line ends: a record is the next N items wherever they stand.
//   - Items are kept exactly as read: blanks before and after an item belong to it,
//     and a double quote is an ordinary character (there is no quoting).
//   - A blank line is one empty item. A file that ends with a blank line therefore
//     leaves one item after its last record and fails with 62; it fails with 62
//     even when its empty items happen to complete a record.
//   - After the last item of a file that ends with a line end, atEndOfFile is true.
//   - A file without a final line end ends its last item at the end of the file.
//   - A comma at the very end of the file ends the last item; no empty item follows.
//
// Writing: writeLine adds CR LF and nothing else. Lines are kept in memory and
// written when the file is closed, encoded once: mode 2 replaces the file through
// a temporary file beside it, all or nothing, keeping the old file's permission
// bits; mode 8 appends (a line end first when the file's last line lacks one), and
// a failed append is cut back to the old length. A failure throws FileError naming
// the file and the reason, and leaves the old file as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "db/error_number.h"

namespace db {

enum class OpenMode { Input = 1, Output = 2, Append = 8 };

// Cuts decoded text into items. Views handed out point into the reader's own
// text and stay valid as long as the reader lives.
class ItemReader {
 public:
  explicit ItemReader(std::string text);
  bool atEnd() const { return pos_ >= text_.size(); }
  // Reads the next count items into out[0..count). Returns false when the text
  // ends before the count-th item, or when these items end a text whose last line
  // is blank (the caller reports 62).
  bool readItems(int count, std::string_view* out);
  // Takes the whole text away (used by loaders that keep the text as storage).
  std::string& text() { return text_; }

 private:
  std::string text_;
  size_t pos_ = 0;
};

// Reads a whole file and decodes it. Throws 53 when it does not exist, 75 when it
// cannot be read (a directory, no permission, a read error), 7 when it does not fit
// in memory, 1001 when it is not code page 932.
std::string readDecodedFile(const std::filesystem::path& path);

// The numbered files. Unknown numbers throw 52, a second open of a number 55, and
// reading a file opened for writing (or writing one opened for reading) 54.

int nextFileNumber();
void openItemFile(int fileNumber, const std::filesystem::path& path, OpenMode mode);
bool atEndOfFile(int fileNumber);
// The next count items of an input file; throws 62 when the file ends first.
std::vector<std::string> readItems(int fileNumber, int count);
void writeLine(int fileNumber, std::string_view text);
// Writes what was buffered and frees the number. Throws when writing failed;
// the number is freed either way.
void closeItemFile(int fileNumber);

}  // namespace db
