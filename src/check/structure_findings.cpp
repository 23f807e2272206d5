/*
 * Runs the line scanner over a file or a text in memory and puts the file's name on each finding
 * before passing it on. The file form also marks the findings that account for a failed load and
 * counts them.
 */
#include "check/structure_findings.h"

#include "check/structure_scan.h"
#include "db/error_number.h"

namespace check {

int64_t scanStructure(const std::filesystem::path& file, std::string_view name, int itemsPerRecord,
                      int loadError, const FindingSink& sink) {
  // A file the load could not read is not read again.
  if (loadError != 0 && loadError != db::kInputPastEnd && loadError != db::kNotCodePage932)
    return 0;
  int64_t explaining = 0;
  scanFileStructure(file, itemsPerRecord, loadError == db::kNotCodePage932, [&](Finding&& f) {
    // After a code page error just the findings about bytes explain it; after a read past the end
    // each finding does, and with loadError 0 none.
    const bool explains = loadError == db::kNotCodePage932 ? f.kind == Kind::FileNotCodePage932
                                                           : loadError == db::kInputPastEnd;
    if (explains) {
      f.errorNumber = loadError;
      ++explaining;
    }
    f.file = name;
    sink(f);
  });
  return explaining;
}

void scanStructure(std::string_view text, bool codePage932, std::string_view name,
                   int itemsPerRecord, const FindingSink& sink) {
  const Spelling spelling = codePage932 ? Spelling::FileBytes : Spelling::Decoded;
  StructureScanner scanner(itemsPerRecord, spelling, false, [&](Finding&& f) {
    f.file = name;
    sink(f);
  });
  scanner.scanWhole(text);
}

}  // namespace check
