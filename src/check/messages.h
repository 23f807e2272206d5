#pragma once
// The check's texts for people, in the language of the installed translator (Qt's
// translation system: English as written here, another language from its .qm file).
#include <string>

#include "check/database_check.h"
#include "check/finding.h"

namespace check {

// The message of a finding, without its FILE:LINE: place. A field of a record is
// named by the caption the window shows beside it.
std::string messageOf(const Finding& finding);

// The last line of the report.
std::string summaryOf(const Summary& summary);

// The text of --help, and a complaint about the command line.
std::string usageText();
std::string commandLineError(const std::string& argument);

}  // namespace check
