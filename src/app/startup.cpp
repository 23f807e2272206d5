#include "app/startup.h"

#include <exception>

#include "app/startup_error.h"
#include "app/startup_error_place.h"
#include "ui/form_layout.h"

namespace app {

Startup::Startup(ui::FrSkillNPC& form, ui::MessageBoxes& messages,
                 instance::SingleInstance& instance, std::function<void()> loadEditor)
    : form_(form), messages_(messages), instance_(instance), loadEditor_(std::move(loadEditor)) {
  form_.window.Load.connect([this] { run(); });
}

void Startup::run() {
  try {
    if (!instance_.isFirstInstance()) {
      // The window keeps the caption that marks a second launch while it exists: it
      // is never shown, and the first instance is reached through its lock and
      // socket, never by a window's caption.
      form_.window.setCaption(ui::kSecondInstanceCaption);
      instance_.askFirstToActivate(instance::kActivationDeadline);
      form_.window.close();
      outcome_ = StartupOutcome::SecondInstance;
      return;
    }
    loadEditor_();
    outcome_ = StartupOutcome::Started;
  } catch (...) {
    fail(std::current_exception());
  }
}

void Startup::fail(std::exception_ptr failure) {
  outcome_ = StartupOutcome::Failed;
  errorNumber_ = errorNumberOf(failure);
  messages_.show(startupErrorMessage(failure));
  form_.window.close();
}

}  // namespace app
