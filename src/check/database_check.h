#pragma once
// The whole check of a folder: the three files read with the editor's own startup
// loads, then every record of the skill database and the reference tables looked at
// with the field editors' rules.
//
//   check::Summary summary = check::checkFolder(folder, [](const check::Finding& f) { ... });
//
// Findings are handed out sorted by file name and then by line. When a file cannot
// be read as the editor's startup reads it, only the errors of the files are
// reported (the lines where their items stop making records, the loads that
// failed): the editor would not start, so no record is shown at all.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "check/finding.h"
#include "check/finding_sink.h"
#include "check/policy.h"
#include "db/error_number.h"

namespace check {

struct Summary {
  int32_t records = 0;  // the records the window can show (the header is not one)
  int64_t findings = 0;
  int64_t recordsWithFindings = 0;  // records of the skill database with a finding
  int32_t fileErrors = 0;           // findings that are errors (check::Severity)
  bool recordsChecked = false;      // the editor would start, and its records were checked
};

Summary checkFolder(const std::filesystem::path& folder, const FindingSink& sink);

// A failure of the editor's load of file (named name in its folder) as a finding,
// with the line where its bytes or its unfinished records go wrong, where known.
Finding fileErrorFinding(const std::filesystem::path& file, std::string_view name,
                         int itemsPerRecord, const db::FileError& error);

// What the program's exit status says: 2 errors (the editor would not start, or
// lines where the items stop making records), 1 warnings when they fail the check,
// 0 otherwise.
int exitStatusOf(const Summary& summary, FailOn failOn = kDefaultFailOn);

}  // namespace check
