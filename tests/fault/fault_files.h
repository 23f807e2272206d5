#pragma once
// Real files for the fault tests: a private folder, bytes in and out, and a skill
// database of any size in the form that save-all writes.
#include <cstdint>
#include <filesystem>
#include <string>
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

// Copies the three files of the example data into dir.
void copyExampleData(const std::filesystem::path& dir);

}  // namespace fault
