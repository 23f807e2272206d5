#pragma once
// --fix and --diff over the folders of a command line: each of the three files of
// each folder planned with check/mend.h, and then written or only described.
#include <cstdio>

#include "check/command_line.h"

namespace check {

// Mends every file of the folders that needs it, one note a file on notes. The
// exit status of the mending: 0 when every file that needed it was mended, 2 when a
// file could not be (a character without a code, a refused save).
int mendFolders(const CommandLine& line, std::FILE* notes);

// What mendFolders would do, one line a file, writing nothing. The exit status: 1
// when something would change, 0 when nothing would.
int showMendings(const CommandLine& line, std::FILE* out);

}  // namespace check
