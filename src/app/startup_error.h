#pragma once
// The startup error dialog: one message box with an exclamation icon and an OK
// button, its title and text chosen by the error number of the failure.
#include <exception>

#include "ui/message_box.h"

namespace app {

// The error number of a failure that carries none (a fault of the program itself).
inline constexpr int kInternalErrorNumber = 51;

// The error number of a failure, for the dialog: the file error's own, kOutOfMemory for
// exhausted memory, and the internal error number for anything else.
int errorNumberOf(std::exception_ptr failure);

ui::Message startupErrorMessage(int errorNumber);

}  // namespace app
