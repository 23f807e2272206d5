#pragma once
// The Load handler of FrSkillNPC: startup in its fixed order under one error trap.
//
//   1. the trap is armed: every failure below ends in the startup error dialog;
//   2. the single-instance test: a later launch names its own window "２重起動",
//      asks the first instance to come to the front, closes its window and ends,
//      without a message;
//   3. the editor's startup (save entry disabled, the three files, the choice
//      lists, page 1).
// After a failure the dialog is shown and the window closed; it is never shown.
#include <exception>
#include <functional>

#include "app/startup_error.h"
#include "instance/single_instance.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace app {

enum class StartupOutcome { NotRun, Started, SecondInstance, Failed };

class Startup {
 public:
  // Connects itself to form.window.Load. loadEditor is the editor's own startup.
  Startup(ui::FrSkillNPC& form, ui::MessageBoxes& messages, instance::SingleInstance& instance,
          std::function<void()> loadEditor);

  StartupOutcome outcome() const { return outcome_; }
  // The error number the dialog showed, for a failed startup.
  int errorNumber() const { return errorNumber_; }

 private:
  void run();
  void fail(std::exception_ptr failure);

  ui::FrSkillNPC& form_;
  ui::MessageBoxes& messages_;
  instance::SingleInstance& instance_;
  std::function<void()> loadEditor_;
  StartupOutcome outcome_ = StartupOutcome::NotRun;
  int errorNumber_ = 0;
};

}  // namespace app
