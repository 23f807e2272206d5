#pragma once
// The mirrors of the simple controls: labels, frames, push buttons and menu
// entries. A widget shows its control's state; what the user does to it goes to
// the control as the same operation code would call.
#include <QString>
#include <string_view>

#include "ui/control.h"

class QAction;
class QGroupBox;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace view {

inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Sets the view's one hook on the control for as long as the object lives. The
// control must outlive the object.
void observe(ui::Control& control, QObject* object, ui::Control::Observer observer);

// Shows Enabled and Visible, which every control has.
void showState(const ui::Control& control, QWidget* widget, ui::Property changed);

void bindLabel(ui::Label& label, QLabel* widget);
void bindFrame(ui::Frame& frame, QGroupBox* widget);
void bindButton(ui::PushButton& button, QPushButton* widget);
// A menu entry with an action of its own (the entries) or a menu's action (the
// top menus). Triggering the action, by the menu or by its shortcut, clicks it.
void bindMenuEntry(ui::MenuEntry& entry, QAction* action);

}  // namespace view
