#include "view/control_bindings.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace view {

void observe(ui::Control& control, QObject* object, ui::Control::Observer observer) {
  control.setObserver(std::move(observer));
  QObject::connect(object, &QObject::destroyed, [&control] { control.setObserver({}); });
}

void showState(const ui::Control& control, QWidget* widget, ui::Property changed) {
  if (changed == ui::Property::Enabled) widget->setEnabled(control.enabled());
  if (changed == ui::Property::Visible) widget->setVisible(control.visible());
}

void bindLabel(ui::Label& label, QLabel* widget) {
  widget->setText(toQString(label.caption()));
  widget->setEnabled(label.enabled());
  observe(label, widget, [&label, widget](ui::Property changed) {
    if (changed == ui::Property::Caption) widget->setText(toQString(label.caption()));
    showState(label, widget, changed);
  });
}

void bindFrame(ui::Frame& frame, QGroupBox* widget) {
  widget->setTitle(toQString(frame.caption()));
  widget->setEnabled(frame.enabled());
  observe(frame, widget, [&frame, widget](ui::Property changed) {
    if (changed == ui::Property::Caption) widget->setTitle(toQString(frame.caption()));
    showState(frame, widget, changed);
  });
}

void bindButton(ui::PushButton& button, QPushButton* widget) {
  widget->setText(toQString(button.caption()));
  widget->setEnabled(button.enabled());
  observe(button, widget, [&button, widget](ui::Property changed) {
    if (changed == ui::Property::Caption) widget->setText(toQString(button.caption()));
    showState(button, widget, changed);
  });
  QObject::connect(widget, &QPushButton::clicked, widget, [&button] { button.click(); });
}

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
