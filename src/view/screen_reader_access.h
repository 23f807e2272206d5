#pragma once
// What the window tells a screen reader beyond Qt's own accessibility.
//
// A drop-down list is read with its value (drop_down_accessible.h, made by
// DropDownCombo): its caption, then the entry it shows on focus; after every
// change the entry of its popup list takes the screen reader's focus and is read,
// the keyboard's staying.
//
// A notice says what became unsaved or saved without being asked: a notification
// object of the window, shown anew with each message, which a screen reader
// speaks wherever the focus is.
#include <QString>
#include <QWidget>

namespace view {

class ScreenReaderNotice : public QWidget {
  Q_OBJECT

 public:
  explicit ScreenReaderNotice(QWidget* parent);
  // Speaks text: the notification shows again with it as its name.
  void announce(const QString& text);
};

}  // namespace view
