/*
 * Ties a control to its widget in both directions. The bind functions copy the control's present
 * state into the widget, then install an observer through observe that repeats the copy for the
 * property that changed. User input goes the other way: clicked and triggered call the control's
 * click, and whatever that changes in a bound control comes back through its observer.
 */
#include "view/control_bindings.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace view {

void observe(ui::Control& control, QObject* object, ui::Control::Observer observer) {
  control.setObserver(std::move(observer));
  // This clears whatever observer the control has by then, not just the one set above, so a
  // control must be bound to one object at a time.
  QObject::connect(object, &QObject::destroyed, [&control] { control.setObserver({}); });
}

void showState(const ui::Control& control, QWidget* widget, ui::Property changed) {
  if (changed == ui::Property::Enabled) widget->setEnabled(control.enabled());
  if (changed == ui::Property::Visible) widget->setVisible(control.visible());
}

namespace {
// A control with a caption on its widget: the caption through showCaption, and
// the state every control has.
template <typename Captioned, typename ShowCaption>
void bindCaptioned(Captioned& control, QWidget* widget, ShowCaption showCaption) {
  showCaption(toQString(control.caption()));
  // Visibility is not copied here: buildFormWidgets sets it once the widget is bound, and later
  // changes arrive through showState.
  widget->setEnabled(control.enabled());
  observe(control, widget, [&control, widget, showCaption](ui::Property changed) {
    if (changed == ui::Property::Caption) showCaption(toQString(control.caption()));
    showState(control, widget, changed);
  });
}
}  // namespace

void bindLabel(ui::Label& label, QLabel* widget) {
  bindCaptioned(label, widget, [widget](const QString& caption) { widget->setText(caption); });
}

void bindFrame(ui::Frame& frame, QGroupBox* widget) {
  bindCaptioned(frame, widget, [widget](const QString& caption) { widget->setTitle(caption); });
}

void bindButton(ui::PushButton& button, QPushButton* widget) {
  bindCaptioned(button, widget, [widget](const QString& caption) { widget->setText(caption); });
  QObject::connect(widget, &QPushButton::clicked, widget, [&button] { button.click(); });
}

// A QAction is not a QWidget, so showState cannot serve here and the three properties are written
// out.
void bindMenuEntry(ui::MenuEntry& entry, QAction* action) {
  action->setText(toQString(entry.caption()));
  action->setEnabled(entry.enabled());
  action->setVisible(entry.visible());
  observe(entry, action, [&entry, action](ui::Property changed) {
    if (changed == ui::Property::Caption) action->setText(toQString(entry.caption()));
    if (changed == ui::Property::Enabled) action->setEnabled(entry.enabled());
    if (changed == ui::Property::Visible) action->setVisible(entry.visible());
  });
  QObject::connect(action, &QAction::triggered, action, [&entry] { entry.click(); });
}

}  // namespace view
