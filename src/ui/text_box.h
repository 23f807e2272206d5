#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "ui/control.h"

namespace ui {

// A text box. Change is raised when the text changes, by code or by the user;
// setting the text it already holds raises nothing.
class TextBox : public Control {
 public:
  explicit TextBox(std::string name) : Control(std::move(name), ControlKind::TextBox) {}

  Event Change, GotFocus, LostFocus;

  const std::string& text() const { return text_; }
  void setText(std::string_view text);

  // Selection in characters (UTF-16 code units, as the view counts them).
  int selStart() const { return selStart_; }
  int selLength() const { return selLength_; }
  void setSelection(int start, int length);
  // The number of characters of the text.
  int characterCount() const;

  // 0 means no limit. Limits typing only; code may set any text.
  int maxLength() const { return maxLength_; }
  void setMaxLength(int length) { maxLength_ = length; }
  // Stops the user, not code.
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // What the box makes of a text the user typed before it takes it; without a
  // rule it takes the text as typed. Code's own texts never pass through it.
  using TypingRule = std::function<std::string(std::string_view typed)>;
  void setTypingRule(TypingRule rule) { typingRule_ = std::move(rule); }

  // What the user does, as the view reports it.
  void userEdit(std::string_view text);
  void focusIn() { GotFocus.raise(); }
  void focusOut() { LostFocus.raise(); }

 private:
  std::string text_;
  int selStart_ = 0;
  int selLength_ = 0;
  int maxLength_ = 0;
  bool readOnly_ = false;
  TypingRule typingRule_;
};

}  // namespace ui
