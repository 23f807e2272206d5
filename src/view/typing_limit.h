#pragma once
// A text box's maximum length limits typing only: code may set a longer text, and
// the box shows it exactly. QLineEdit::setMaxLength would cut such a text, so the
// limit is a validator that refuses an edit that grows the text past the limit
// and lets every other edit through, shortening a long text included.
#include <QValidator>

#include "ui/text_box.h"

namespace view {

class TypingLimit : public QValidator {
  Q_OBJECT

 public:
  TypingLimit(const ui::TextBox& box, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  const ui::TextBox& box_;
};

}  // namespace view
