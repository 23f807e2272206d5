#pragma once
// Real files for the fault tests: a private folder, bytes in and out, and a skill
// database of any size in the form that save-all writes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "test_files.h"

namespace fault {

using testsupport::listNames;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// A skill database of records lines (the header included), CR LF after each. The
// variant changes every value, and the length of the lines, so two variants of one
// size never share their bytes.
std::string skillDatabaseBytes(int32_t records, int variant);

// Pads the first line with blanks (they belong to its last item) so that the size
// is a multiple of 4096 bytes.
std::string padToPageSize(std::string bytes);

// A fault's description as a test name: its letters and digits.
std::string testNameOf(const std::string& description);

// The three files of the example data, by name, with their bytes.
using NamedFiles = std::vector<std::pair<std::string, std::string>>;

// Reads the example data. Read it before a child drops its privileges: the user it
// becomes may not be allowed to read the source tree (a private home folder).
NamedFiles readExampleData();
// Writes each file into dir.
void writeFiles(const std::filesystem::path& dir, const NamedFiles& files);

}  // namespace fault
