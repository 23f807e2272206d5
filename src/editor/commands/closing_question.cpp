/*
 * Decides whether the window may close now, or arranges for closeAgain to run once background work
 * has ended. Work under way is checked before anything is asked.
 */
#include "editor/commands/closing_question.h"

#include <memory>

#include "editor/commands/command_messages.h"

namespace editor {

bool askBeforeClosing(RecordCommands& commands, ui::MessageBoxes& messages,
                      std::function<void()> closeAgain) {
  if (commands.busy()) {
    if (closeAgain) commands.whenIdle(std::move(closeAgain));
    return false;
  }
  if (!commands.hasUnsavedChanges()) return true;
  switch (messages.show(closeQuestion())) {
    case ui::MessageResult::Save: {
      // Whether the save ended (and wrote everything) before saveThen returned.
      struct Outcome {
        // The callback may run inside saveThen or after this function has returned, so the outcome
        // is shared. While asking is true the result goes out as the return value, afterwards
        // through closeAgain, never both.
        bool asking = true;
        bool savedAtOnce = false;
      };
      auto outcome = std::make_shared<Outcome>();
      commands.saveThen([outcome, &commands, closeAgain = std::move(closeAgain)](bool saved) {
        if (!saved || commands.hasUnsavedChanges()) return;
        if (outcome->asking)
          outcome->savedAtOnce = true;
        else if (closeAgain)
          closeAgain();
      });
      outcome->asking = false;
      return outcome->savedAtOnce;
    }
    case ui::MessageResult::Discard:
      commands.giveUpUnsaved();
      return true;
    default:
      return false;
  }
}

}  // namespace editor
