#pragma once
// The lines of one file of a folder where the items stop making records, found as
// the check meets the file: from its bytes, or from the text the editor's load
// decoded, and with the bytes that are not code page 932 when the load failed on
// them.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "check/finding.h"
#include "check/finding_sink.h"

namespace check {

// Hands out the findings of file (named name), in line order. loadError is the
// error number the editor's load of the file failed with, 0 when it read the file;
// the findings that explain it carry it. Returns how many findings explain it
// (0 when nothing does, and for a file that cannot be read).
int64_t scanStructure(const std::filesystem::path& file, std::string_view name, int itemsPerRecord,
                      int loadError, const FindingSink& sink);

// The same for the text the editor's load read from the file (it succeeded): its
// decoding, or the file's code page 932 bytes where codePage932 says so.
void scanStructure(std::string_view text, bool codePage932, std::string_view name,
                   int itemsPerRecord, const FindingSink& sink);

}  // namespace check
