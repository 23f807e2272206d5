// The numbered-file operations: each open file is known by a small number from
// nextFileNumber until closeItemFile frees it.
#include <map>
#include <optional>

#include "db/cp932.h"
#include "db/file_writer.h"
#include "db/item_file.h"

namespace db {
namespace {

struct OpenItemFile {
  std::filesystem::path path;
  OpenMode mode;
  // Set exactly when mode is Input, so code that has checked the mode dereferences it without a
  // further test.
  std::optional<ItemReader> reader;  // mode 1
  std::string lines;                 // modes 2 and 8: what writeLine gave, as UTF-8
};

// A map keeps its entries in place, so a reference from openFile stays good while other numbers
// are opened or closed, until its own is closed.
std::map<int, OpenItemFile>& openFiles() {
  static std::map<int, OpenItemFile> files;
  return files;
}

OpenItemFile& openFile(int fileNumber) {
  auto found = openFiles().find(fileNumber);
  if (found == openFiles().end()) {
    throw FileError(kBadFileNumber, "file number " + std::to_string(fileNumber) + " is not open");
  }
  return found->second;
}

OpenItemFile& inputFile(int fileNumber) {
  OpenItemFile& file = openFile(fileNumber);
  if (file.mode != OpenMode::Input) {
    throw FileError(kBadFileMode, file.path.string() + " is open for writing, not for reading");
  }
  return file;
}

}  // namespace

// With 1, 2 and 4 open, number steps to 3, meets 4 and 3 is returned. Nothing is reserved: until
// openItemFile takes the number, another call returns the same one.
int nextFileNumber() {
  int number = 1;
  for (const auto& [used, file] : openFiles()) {
    if (used != number) break;  // the map is ordered: the first gap is free
    ++number;
  }
  return number;
}

void openItemFile(int fileNumber, const std::filesystem::path& path, OpenMode mode) {
  if (fileNumber <= 0) {
    throw FileError(kBadFileNumber, "file number " + std::to_string(fileNumber) + " is not valid");
  }
  if (openFiles().count(fileNumber) != 0) {
    throw FileError(kFileAlreadyOpen,
                    "file number " + std::to_string(fileNumber) + " is already open");
  }
  OpenItemFile file{path, mode, std::nullopt, {}};
  // Input is read whole before the entry is added, so a failed read leaves the number free. For
  // the writing modes the path is not touched until closeItemFile.
  if (mode == OpenMode::Input) file.reader.emplace(readDecodedFile(path));
  openFiles().emplace(fileNumber, std::move(file));
}

bool atEndOfFile(int fileNumber) {
  return inputFile(fileNumber).reader->atEnd();
}

std::vector<std::string> readItems(int fileNumber, int count) {
  OpenItemFile& file = inputFile(fileNumber);
  // A negative count gives an empty vector instead of converting to a huge size.
  std::vector<std::string_view> views(static_cast<size_t>(count > 0 ? count : 0));
  if (!file.reader->readItems(count, views.data())) {
    throw FileError(kInputPastEnd, file.path.string() + " ends inside a record of " +
                                       std::to_string(count) + " items");
  }
  // The views are copied into strings, so the result outlives the closing of the file.
  return {views.begin(), views.end()};
}

void writeLine(int fileNumber, std::string_view text) {
  OpenItemFile& file = openFile(fileNumber);
  if (file.mode == OpenMode::Input) {
    throw FileError(kBadFileMode, file.path.string() + " is open for reading, not for writing");
  }
  // Text is only gathered here, so a character that cannot be encoded shows up in closeItemFile,
  // not at this call.
  file.lines.append(text).append("\r\n");
}

void closeItemFile(int fileNumber) {
  auto found = openFiles().find(fileNumber);
  if (found == openFiles().end()) {
    throw FileError(kBadFileNumber, "file number " + std::to_string(fileNumber) + " is not open");
  }
  // Moved out first, because erase destroys the entry and the path and lines are still needed
  // below.
  OpenItemFile file = std::move(found->second);
  openFiles().erase(found);  // freed whether or not the write below succeeds
  if (file.mode == OpenMode::Input) return;
  std::string bytes;
  try {
    // All lines are encoded before the file is touched, so a failure here leaves it unchanged; the
    // rethrown error keeps its number and gains the path.
    bytes = cp932::encode(file.lines);
  } catch (const FileError& error) {
    throw FileError(error.number(), file.path.string() + " was not written: " + error.what());
  }
  if (file.mode == OpenMode::Output) {
    replaceFileContents(file.path, bytes);
  } else {
    appendLinesToFile(file.path, bytes);
  }
}

}  // namespace db
