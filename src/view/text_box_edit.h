#pragma once
// The widget of a visible text box. It shows the box's text and selection as code
// sets them; every change of the text that the program did not make (typing,
// paste, drop, undo, an input method, an assistive tool) goes to the box as
// userEdit, and it takes texts of any length. The focus entering and leaving it
// raises GotFocus and LostFocus. Only moves of the focus inside the window count:
// switching to another window or opening a menu is no LostFocus. Ctrl+Z and
// Ctrl+Y are the box's own undo and redo while it has the focus, whatever menu
// entry carries the same keys.
#include <QLineEdit>

#include "ui/text_box.h"

namespace view {

class TextBoxEdit : public QLineEdit {
  Q_OBJECT

 public:
  TextBoxEdit(ui::TextBox& box, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void showText();
  void showSelection();

  ui::TextBox& box_;
  bool inFocusIn_ = false;
  bool selectedOnFocusIn_ = false;
  // A mouse click gave the focus and GotFocus selected text: the press of that
  // click has put the cursor where it landed, so the release brings the
  // selection back.
  bool restoreSelectionOnRelease_ = false;
};

}  // namespace view
