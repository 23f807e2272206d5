#pragma once
// Message boxes, behind an interface so that the editor's logic can be run
// without a display: the Qt view shows real ones, tests script the answers.
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// SaveDiscardCancel: a question before something that would lose the user's
// work; Cancel (also Escape and the title bar's close button) changes nothing.
// OverwriteCancel: a question before writing over someone else's change; the
// same for Cancel.
enum class MessageButtons { Ok, YesNo, SaveDiscardCancel, OverwriteCancel };
enum class MessageIcon { None, Exclamation };
enum class MessageResult { Ok, Yes, No, Save, Discard, Cancel, Overwrite };

struct Message {
  std::string text;  // lines joined by CR LF
  std::string title;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  MessageResult defaultButton = MessageResult::Ok;
  // SaveDiscardCancel: the captions of the Save and Discard buttons, which say
  // what they do ("&" marks the access key); Cancel is the toolkit's own.
  std::string saveCaption;
  std::string discardCaption;
  // OverwriteCancel: the caption of the Overwrite button.
  std::string overwriteCaption;
};

// A message's text from its lines.
inline std::string messageLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the message, waits until it is closed and returns the button pressed.
  virtual MessageResult show(const Message& message) = 0;
};

// Records every message and answers from a queue (the default button once the
// queue is empty).
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  MessageResult show(const Message& message) override {
    shown.push_back(message);
    if (answers.empty()) return message.defaultButton;
    const MessageResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<Message> shown;
  std::deque<MessageResult> answers;
};

}  // namespace ui
