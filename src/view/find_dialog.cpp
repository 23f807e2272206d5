/*
 * Lays out the find form's controls in a grid and keeps the dialog and the form's window in step.
 * A button or an F3 shortcut clicks the form's control, and changes to the controls come back
 * through their observers. Visibility runs both ways: the window's Visible property drives
 * showVisibility, and ending the dialog sets that property to false.
 */
#include "view/find_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "view/control_bindings.h"
#include "view/drop_down_combo.h"
#include "view/text_box_edit.h"

namespace view {

namespace {

// The parent owns the new label and deletes it with the dialog; the hook that bindLabel set on the
// control is cleared at that moment.
QLabel* boundLabel(ui::Label& label, QWidget* parent) {
  auto* widget = new QLabel(parent);
  widget->setObjectName(toQString(label.name()));
  bindLabel(label, widget);
  return widget;
}

QPushButton* boundButton(ui::PushButton& button, QWidget* parent) {
  auto* widget = new QPushButton(parent);
  widget->setObjectName(toQString(button.name()));
  bindButton(button, widget);
  return widget;
}

}  // namespace

FindDialog::FindDialog(ui::FindForm& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName(toQString(form.window.name()));
  setModal(false);
  setWindowTitle(toQString(form.window.caption()));

  auto* grid = new QGridLayout(this);
  QLabel* textCaption = boundLabel(form.textCaption, this);
  textEdit_ = new TextBoxEdit(form.text, this);
  textEdit_->setAccessibleName(QStringLiteral("検索する文字列"));
  textCaption->setBuddy(textEdit_);
  QLabel* fieldCaption = boundLabel(form.fieldCaption, this);
  auto* field = new DropDownCombo(form.field, this, std::nullopt);
  field->setAccessibleName(QStringLiteral("検索する項目"));
  fieldCaption->setBuddy(field);
  grid->addWidget(textCaption, 0, 0);
  grid->addWidget(textEdit_, 0, 1);
  grid->addWidget(fieldCaption, 1, 0);
  grid->addWidget(field, 1, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* next = boundButton(form.findNext, this);
  next->setDefault(true);  // Return in the text box finds the next match
  buttons->addWidget(next);
  buttons->addWidget(boundButton(form.findPrevious, this));
  buttons->addStretch();
  buttons->addWidget(boundButton(form.close, this));
  grid->addLayout(buttons, 2, 0, 1, 2);
  grid->addWidget(boundLabel(form.count, this), 3, 0, 1, 2);
  QLabel* notice = boundLabel(form.notice, this);
  // Wrapping lets a long notice grow downwards instead of widening the dialog.
  notice->setWordWrap(true);
  grid->addWidget(notice, 4, 0, 1, 2);
  textEdit_->setMinimumWidth(fontMetrics().averageCharWidth() * 32);

  // A shortcut's default context is its window, so F3 works whichever of the dialog's widgets has
  // the focus. It clicks the control itself, as the button does, so both take one path.
  auto* findNext = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(findNext, &QShortcut::activated, this, [this] { form_.findNext.click(); });
  auto* findPrevious = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
  connect(findPrevious, &QShortcut::activated, this, [this] { form_.findPrevious.click(); });

  observe(form.window, this, [this](ui::Property changed) {
    if (changed == ui::Property::Visible) showVisibility();
  });
  // Escape and the title bar's close end the dialog: the form's window is closed.
  connect(this, &QDialog::finished, this, [this] { form_.window.setVisible(false); });
}

void FindDialog::showVisibility() {
  // hide() does not emit QDialog::finished, so hiding the dialog from here does not come back as a
  // second close of the form's window.
  if (!form_.window.visible()) {
    hide();
    return;
  }
  // A dialog that is already open may lie behind another window, so it is raised and activated
  // too. The focus goes to the text box so that the user can type at once.
  show();
  raise();
  activateWindow();
  textEdit_->setFocus(Qt::OtherFocusReason);
}

}  // namespace view
