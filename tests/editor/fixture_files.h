#pragma once
// Real files for the editor's tests: a temporary directory and the three data files
// written in code page 932, one record a line.
#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"

namespace fixture {

using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

using Items = std::vector<std::string>;
using Records = std::vector<Items>;

// Writes the records as lines: items joined by ",", each line ended by lineEnd,
// the text encoded in code page 932.
void writeItemFile(const std::filesystem::path& file, const Records& records,
                   const std::string& lineEnd = "\r\n");

// A monster-table record: id, link key, name and 26 unused items.
Items monsterRecord(const std::string& id, const std::string& link, const std::string& name);

// The bytes of one line as save and append write it.
std::string lineBytes(const Items& items);

}  // namespace fixture
