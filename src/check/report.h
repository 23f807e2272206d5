#pragma once
// The check's output: one line a finding in the form that editors and CI jobs read,
// FILE:LINE: message, then a summary line; or the same as one JSON document.
// Findings are written as they come, so a long report needs no memory of its own.
#include <cstdio>
#include <string>

#include "check/database_check.h"
#include "check/finding.h"

namespace check {

class Report {
 public:
  // folderPrefix goes before each file name ("" for the current folder, "data/").
  Report(std::FILE* out, std::string folderPrefix, bool json);

  void add(const Finding& finding);
  void finish(const Summary& summary);

 private:
  std::FILE* out_;
  std::string prefix_;
  bool json_;
  bool first_ = true;
};

// The text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

}  // namespace check
