#include "view/typing_limit.h"

namespace view {

TypingLimit::TypingLimit(const ui::TextBox& box, QObject* parent) : QValidator(parent), box_(box) {}

QValidator::State TypingLimit::validate(QString& input, int&) const {
  const int limit = box_.maxLength();
  // The box still holds the text before the edit: it learns the new one only
  // once the edit is accepted.
  const bool grows = input.size() > box_.characterCount();
  return limit > 0 && grows && input.size() > limit ? Invalid : Acceptable;
}

}  // namespace view
