#include "app/guarded_application.h"

#include "app/startup_error.h"
#include "app/startup_error_place.h"
#include "db/error_number.h"

namespace app {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ++failures_;
    // The dialog runs its own event loop; a failure inside it is not reported again.
    if (messages_ && !reporting_) {
      const int number = errorNumberOf(std::current_exception());
      ui::Message message = startupErrorMessage(number);
      if (number == db::kFileNotFound || number == db::kInputPastEnd)
        message = startupErrorMessage(kInternalErrorNumber);
      // Never only a number: what the failure was, after an empty line.
      message.text += "\r\n\r\n" + startupErrorPlace(std::current_exception());
      reporting_ = true;
      messages_->show(message);
      reporting_ = false;
    }
    return false;
  }
}

}  // namespace app
