#pragma once
// The check's texts for people, in the language of the installed translator (Qt's
// translation system: English as written here, another language from its .qm file).
#include <string>

#include "check/command_line.h"
#include "check/database_check.h"
#include "check/finding.h"

namespace check {

// The message of a finding, without its FILE:LINE: place. A field of a record is
// named by the caption the window shows beside it.
std::string messageOf(const Finding& finding);

// The last line of the report.
std::string summaryOf(const Summary& summary);

// The text of --help, and the complaint about a wrong command line.
std::string usageText();
std::string commandLineError(const CommandLine& line);

// Where a finding is, in words: the file, its line and column as far as known.
std::string placeOf(const Finding& finding);

}  // namespace check
