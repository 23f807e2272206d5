#include "ui/text_box.h"

#include <algorithm>

#include "db/utf8.h"

namespace ui {

namespace {
int utf16Length(std::string_view utf8) {
  int units = 0;
  for (unsigned char c : utf8) {
    if (db::utf8::isContinuation(c)) continue;
    units += (c >= 0xF0) ? 2 : 1;  // four-byte sequences need a surrogate pair
  }
  return units;
}
}  // namespace

void TextBox::setText(std::string_view text) {
  if (text_ == text) return;
  text_ = text;
  const int length = characterCount();
  // The start is clamped first because the room for the length depends on it: start 4, length 3 in
  // a text cut to 5 characters becomes start 4, length 1.
  selStart_ = std::min(selStart_, length);
  selLength_ = std::min(selLength_, length - selStart_);
  notifyView(Property::Text);
  Change.raise();
}

void TextBox::setSelection(int start, int length) {
  const int count = characterCount();
  start = std::clamp(start, 0, count);
  length = std::clamp(length, 0, count - start);
  selStart_ = start;
  selLength_ = length;
  notifyView(Property::TextSelection);
}

int TextBox::characterCount() const {
  return utf16Length(text_);
}

void TextBox::userEdit(std::string_view text) {
  if (readOnly_) {
    notifyView(Property::Text);  // the view shows the text as it stands
    return;
  }
  if (!typingRule_) {
    setText(text);
    return;
  }
  const std::string taken = typingRule_(text);
  // When the rule's text is the one the box already holds, setText raises nothing:
  // the view is told all the same, as it still shows what was typed.
  const bool viewBehind = taken != text && taken == text_;
  setText(taken);
  if (viewBehind) notifyView(Property::Text);
}

}  // namespace ui
