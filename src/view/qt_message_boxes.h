#pragma once
// The editor's message boxes, shown as real QMessageBoxes.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/message_box.h"

class QMessageBox;

namespace view {

// The dialog for a message: title, text (CR LF line ends as new lines), the
// exclamation icon as a warning, OK, Yes and No, or Save, Discard and Cancel, and
// the default button.
std::unique_ptr<QMessageBox> makeMessageBox(const ui::Message& message, QWidget* parent);

// Shows the message modal to its window and returns at once; the box goes when
// it is closed. For a notice that arrives from outside, at any moment: it waits
// for nobody and keeps no handler of the window waiting.
void showWithoutWaiting(const ui::Message& message, QWidget* parent);

class QtMessageBoxes : public ui::MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  // The window the boxes are centred on and modal to; none before it exists.
  void setParent(QWidget* parent) { parent_ = parent; }

  ui::MessageResult show(const ui::Message& message) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace view
