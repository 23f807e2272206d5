#pragma once
// The check's texts for people, in the language of the installed translator (Qt's
// translation system: English as written here, another language from its .qm file).
#include <string>

#include "check/command_line.h"
#include "check/database_check.h"
#include "check/finding.h"
#include "check/mend.h"

namespace check {

// The message of a finding, without its FILE:LINE: place. A field of a record is
// named by the caption the window shows beside it.
std::string messageOf(const Finding& finding);

// The last line of the report.
std::string summaryOf(const Summary& summary);

// The text of --help, and the complaint about a wrong command line.
std::string usageText();
std::string commandLineError(const CommandLine& line);
// A configuration file that cannot be used: "skill-npc-check: FILE:LINE: why".
std::string configProblemText(const ConfigProblem& problem);

// What --fix mended in a file, or would mend (--diff): "FILE: mended: ...".
enum class MendTense { Done, Would };
std::string mendedText(const std::string& file, const Mending& mending, MendTense tense);
// A UTF-8 file with a character code page 932 has no code for, left as it is.
std::string unmappableText(const std::string& file, const Mending& mending);
// A save of the mended bytes that was refused or failed.
std::string notMendedText(const std::string& file, const std::string& reason);
// A file not mended because the editor works in its folder (process pid).
std::string editorRunningText(const std::string& file, long pid);

// Where a finding is, in words: the file, its line and column as far as known.
std::string placeOf(const Finding& finding);

}  // namespace check
