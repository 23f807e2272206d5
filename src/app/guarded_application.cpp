#include "app/guarded_application.h"

#include <new>

#include "app/startup.h"
#include "app/startup_error.h"
#include "db/error_number.h"

namespace app {

int errorNumberOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const db::FileError& error) {
    return error.number();
  } catch (const std::bad_alloc&) {
    return db::kOutOfMemory;
  } catch (...) {
    return kInternalErrorNumber;
  }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ++failures_;
    // The dialog runs its own event loop; a failure inside it is not reported again.
    if (messages_ && !reporting_) {
      const int number = errorNumberOf(std::current_exception());
      ui::Message message = startupErrorMessage(number);
      if (number == 53 || number == 62) message = startupErrorMessage(kInternalErrorNumber);
      reporting_ = true;
      messages_->show(message);
      reporting_ = false;
    }
    return false;
  }
}

}  // namespace app
