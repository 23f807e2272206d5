/*
 * Turns a ui::Message into a QMessageBox and the button pressed back into a ui::MessageResult.
 * makeMessageBox sets the box up for both ways of showing it: QtMessageBoxes::show blocks in exec
 * and maps the answer, while showWithoutWaiting opens the box and reports no answer. The message's
 * set of buttons steers both the building and the mapping, so a new set needs a branch in each.
 */
#include "view/qt_message_boxes.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "view/control_bindings.h"
#include "view/message_width.h"

namespace view {

std::unique_ptr<QMessageBox> makeMessageBox(const ui::Message& message, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(toQString(message.title));
  QString text = toQString(message.text);
  // Done before measuring: messageTextWidth splits at the line feed alone, and a CR left behind
  // would be measured as text.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  // The box's own width breaks a line before its last character, often.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    label->setWordWrap(true);
    // The measured width covers the text alone, so margin and indent come on top; a negative
    // indent, QLabel's default, adds nothing: 300 with margin 2 and indent -1 gives 304.
    label->setFixedWidth(messageTextWidth(text, label->font()) + label->margin() * 2 +
                         std::max(0, label->indent()));
  }
  box->setIcon(message.icon == ui::MessageIcon::Exclamation ? QMessageBox::Warning
                                                            : QMessageBox::NoIcon);
  if (message.buttons == ui::MessageButtons::SaveDiscardCancel) {
    box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // button() finds only buttons already in the box, so the captions follow setStandardButtons.
    box->button(QMessageBox::Save)->setText(toQString(message.saveCaption));
    box->button(QMessageBox::Discard)->setText(toQString(message.discardCaption));
    box->setDefaultButton(message.defaultButton == ui::MessageResult::Cancel ? QMessageBox::Cancel
                                                                             : QMessageBox::Save);
    // Escape and the close button change nothing.
    box->setEscapeButton(QMessageBox::Cancel);
  } else if (message.buttons == ui::MessageButtons::OverwriteCancel) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
    box->button(QMessageBox::Yes)->setText(toQString(message.overwriteCaption));
    // Only an explicit Overwrite makes Yes the default; in the set above, anything but Cancel
    // gives Save.
    box->setDefaultButton(message.defaultButton == ui::MessageResult::Overwrite
                              ? QMessageBox::Yes
                              : QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
  } else if (message.buttons == ui::MessageButtons::YesNo) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(message.defaultButton == ui::MessageResult::No ? QMessageBox::No
                                                                         : QMessageBox::Yes);
    // Escape and the close button answer No, the safe choice.
    box->setEscapeButton(QMessageBox::No);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
  }
  return box;
}

void showWithoutWaiting(const ui::Message& message, QWidget* parent) {
  // The unique_ptr gives up the box, which must outlive this call; closing it deletes it.
  QMessageBox* box = makeMessageBox(message, parent).release();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

ui::MessageResult QtMessageBoxes::show(const ui::Message& message) {
  const std::unique_ptr<QMessageBox> box = makeMessageBox(message, parent_);
  box->exec();
  QAbstractButton* clicked = box->clickedButton();
  // clickedButton is null when the box ended without a button; NoButton then leads to the second
  // switch.
  switch (clicked ? box->standardButton(clicked) : QMessageBox::NoButton) {
    case QMessageBox::Yes:
      return message.buttons == ui::MessageButtons::OverwriteCancel ? ui::MessageResult::Overwrite
                                                                    : ui::MessageResult::Yes;
    case QMessageBox::No:
      return ui::MessageResult::No;
    case QMessageBox::Save:
      return ui::MessageResult::Save;
    case QMessageBox::Discard:
      return ui::MessageResult::Discard;
    default:
      break;
  }
  // Cancel, OK and no button at all arrive here: a YesNo box then gives No, the sets with Cancel
  // give Cancel.
  switch (message.buttons) {
    case ui::MessageButtons::YesNo:
      return ui::MessageResult::No;
    case ui::MessageButtons::SaveDiscardCancel:
    case ui::MessageButtons::OverwriteCancel:
      return ui::MessageResult::Cancel;
    default:
      return ui::MessageResult::Ok;
  }
}

}  // namespace view
