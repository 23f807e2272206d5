#pragma once
// Where the startup went wrong, for the lines after the startup dialog's own texts:
// the file, the line and what is wrong there, in the words of skill-npc-check in
// Japanese, and that skill-npc-check lists every place. Never only a number.
#include <exception>
#include <string>

#include "ui/message_box.h"

namespace app {

// The place lines of a failure (joined by CR LF): for a file whose lines or bytes
// are wrong, the first such place and how many more the file holds; for another
// failure of a file, the file and the cause; for anything else, what it was.
std::string startupErrorPlace(std::exception_ptr failure);

// The startup dialog for a failure: the texts of its error number as they stand,
// then an empty line and the place lines.
ui::Message startupErrorMessage(std::exception_ptr failure);

}  // namespace app
