#include "view/text_box_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <limits>

#include "view/control_bindings.h"
#include "view/typing_limit.h"

namespace view {

namespace {
bool movesFocusInsideWindow(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Ctrl+Z or Ctrl+Y, the keys of undo and redo in a text box.
bool isUndoOrRedoKey(const QKeyEvent& key) {
  return key.modifiers() == Qt::ControlModifier &&
         (key.key() == Qt::Key_Z || key.key() == Qt::Key_Y);
}
}  // namespace

TextBoxEdit::TextBoxEdit(ui::TextBox& box, QWidget* parent) : QLineEdit(parent), box_(box) {
  setObjectName(toQString(box.name()));
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setReadOnly(box.readOnly());
  // QLineEdit cuts any text at 32767 characters by default, the code's and the
  // user's alike; the box takes values of any length.
  setMaxLength(std::numeric_limits<int>::max());
  if (box.maxLength() > 0) setValidator(new TypingLimit(box, this));
  setEnabled(box.enabled());
  showText();

  observe(box, this, [this](ui::Property changed) {
    if (changed == ui::Property::Text) showText();
    if (changed == ui::Property::TextSelection) {
      if (inFocusIn_) selectedOnFocusIn_ = true;
      showSelection();
    }
    showState(box_, this, changed);
  });
  // The view sets the text with the signals blocked, so every change seen here
  // comes from outside the program: typing, an input method, paste, drop, undo
  // from the context menu, or an assistive tool setting the text through the
  // accessibility interface (which calls setText and raises no textEdited).
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text != toQString(box_.text())) box_.userEdit(text.toStdString());
  });
}

bool TextBoxEdit::event(QEvent* event) {
  // Taken before any shortcut of the window sees them.
  if (event->type() == QEvent::ShortcutOverride &&
      isUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void TextBoxEdit::keyPressEvent(QKeyEvent* event) {
  // Where the platform's redo is another key (Ctrl+Shift+Z), Ctrl+Y redoes as well.
  if (isUndoOrRedoKey(*event) && event->key() == Qt::Key_Y && !event->matches(QKeySequence::Redo)) {
    if (!isReadOnly()) redo();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TextBoxEdit::showText() {
  const QString text = toQString(box_.text());
  // The text the user just typed is already shown; setting it again would move
  // the cursor to the end.
  if (this->text() == text) return;
  // A typed text that the box took in another form of the same length (full-width
  // digits in ASCII) keeps the cursor where the typing left it.
  const bool sameLength = this->text().size() == text.size();
  const int cursor = cursorPosition();
  const QSignalBlocker blocker(this);
  setText(text);
  if (sameLength && hasFocus()) setCursorPosition(cursor);
}

void TextBoxEdit::showSelection() {
  const QSignalBlocker blocker(this);
  setSelection(box_.selStart(), box_.selLength());
}

void TextBoxEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  restoreSelectionOnRelease_ = false;
  if (!movesFocusInsideWindow(event->reason())) return;
  inFocusIn_ = true;
  selectedOnFocusIn_ = false;
  box_.focusIn();
  inFocusIn_ = false;
  restoreSelectionOnRelease_ = selectedOnFocusIn_ && event->reason() == Qt::MouseFocusReason;
}

void TextBoxEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  restoreSelectionOnRelease_ = false;
  if (movesFocusInsideWindow(event->reason())) box_.focusOut();
}

void TextBoxEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (restoreSelectionOnRelease_ && event->button() == Qt::LeftButton) {
    restoreSelectionOnRelease_ = false;
    showSelection();
  }
}

}  // namespace view
