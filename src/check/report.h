#pragma once
// The check's output, one finding at a time as they come, so that a long report
// needs no memory of its own:
//
//   text    FILE:LINE:COL: error|warning: message [code], then a summary line
//   json    one JSON document: the findings, a summary of each folder and of all
//   github  GitHub Actions workflow commands (::error file=...,line=...::message),
//           which the workflow shows as annotations, then the summary lines
//
// The words error and warning and the codes stay the same in every language, so
// that the tools that read the lines find them; the messages are the user's.
#include <cstdio>
#include <string>
#include <string_view>

#include "check/database_check.h"
#include "check/finding.h"
#include "check/output_format.h"
#include "check/policy.h"

namespace check {

class Report {
 public:
  // folders: how many folders the report covers; with more than one, each summary
  // line names its folder.
  Report(std::FILE* out, Format format, int folders = 1);

  // folderPrefix goes before each file name ("" for the current folder, "data/");
  // policy says which findings of the folder are reported and whether warnings fail.
  void beginFolder(std::string folderPrefix, const Policy& policy = {});
  void add(const Finding& finding);
  // checked: the folder's summary from the check; its counts of findings are
  // replaced by those of the findings reported.
  void endFolder(const Summary& checked);
  // After the last folder; the exit status of all of them.
  int finish();

 private:
  std::string summaryLine(const Summary& summary) const;

  std::FILE* out_;
  Format format_;
  int folders_;
  std::string prefix_;
  Policy policy_;
  Summary folder_;          // the findings reported for the current folder
  int32_t lastRecord_ = 0;  // the record of the last record finding reported
  bool firstFinding_ = true;
  std::string folderSummaries_;  // json: the summary of each folder
  Summary total_;
  int exitStatus_ = 0;
};

// The text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

// The escapes of GitHub's workflow commands: for a message, and for a property
// value (file=, title=), which also escapes ':' and ','.
std::string githubData(std::string_view text);
std::string githubProperty(std::string_view text);

}  // namespace check
