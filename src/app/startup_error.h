#pragma once
// The startup error dialog: one message box with an exclamation icon and an OK
// button, its title and text chosen by the error number of the failure.
#include "ui/message_box.h"

namespace app {

ui::Message startupErrorMessage(int errorNumber);

}  // namespace app
