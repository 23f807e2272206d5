#pragma once
// The find window, mirroring ui::FindForm: a dialog that is not modal, so that the
// main window goes on answering while it is open. It shows and hides as the form's
// window is made visible or not; closing it (閉じる, Escape, the title bar) hides
// the form's window. Return and F3 find the next match, Shift+F3 the previous.
// Below the buttons, the list of every match (shown once すべて検索 made one) and
// the progress of a replacement (すべて置換) with its cancel. It opens beside the main
// window, not over it.
#include <QDialog>

#include "ui/find_form.h"

class QLineEdit;

namespace view {

class FindDialog : public QDialog {
  Q_OBJECT

 public:
  FindDialog(ui::FindForm& form, QWidget* parent);

  QLineEdit* textEdit() const { return textEdit_; }

 private:
  void showVisibility();
  // The first time it opens, beside the main window where the screen has room.
  void placeBesideParent();

  ui::FindForm& form_;
  QLineEdit* textEdit_;
  bool placed_ = false;
};

}  // namespace view
