#pragma once
// The two ways the editor writes a file. Both take bytes that are already encoded
// and either write all of them or leave the file as it was.
#include <filesystem>
#include <string_view>

namespace db {

// Replaces the file by bytes through a temporary file beside it (QSaveFile), so
// the old file stays byte for byte unless every byte was written. Keeps the old
// file's permission bits and refuses a read-only file. Throws 75 or 61 naming the
// file and the reason.
void replaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// Appends lines after the file's last byte, creating the file when it is absent.
// When the file's last line has no line end, CR LF comes first, so the appended
// lines never join it. A failed or short write cuts the file back to its old
// length, then throws 75 or 61.
void appendLinesToFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace db
