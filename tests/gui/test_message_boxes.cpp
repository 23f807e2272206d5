// The editor's messages as real message boxes: title, lines, icon and buttons.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "gui_test_support.h"
#include "view/qt_message_boxes.h"

namespace gui_test {
namespace {

TEST(MessageBoxes, AMessageBecomesABoxWithItsTitleLinesIconAndButtons) {
  ui::Message question;
  question.title = "確認";
  question.text = "一行目\r\n二行目";
  question.buttons = ui::MessageButtons::YesNo;
  question.icon = ui::MessageIcon::Exclamation;
  question.defaultButton = ui::MessageResult::No;
  const auto box = view::makeMessageBox(question, nullptr);
  EXPECT_EQ(box->windowTitle(), "確認");
  EXPECT_EQ(box->text(), "一行目\n二行目");
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));

  ui::Message note;
  note.title = "お知らせ";
  note.text = "保存しました";
  const auto plain = view::makeMessageBox(note, nullptr);
  EXPECT_EQ(plain->icon(), QMessageBox::NoIcon);
  EXPECT_EQ(plain->standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(static_cast<QAbstractButton*>(plain->defaultButton()), plain->button(QMessageBox::Ok));
}

// Qt's own button texts are Japanese, with their access keys.
TEST(MessageBoxes, StandardButtonsReadInJapanese) {
  ui::Message question;
  question.buttons = ui::MessageButtons::YesNo;
  const auto box = view::makeMessageBox(question, nullptr);
  EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "はい(&Y)");
  EXPECT_EQ(box->button(QMessageBox::No)->text(), "いいえ(&N)");
  const auto plain = view::makeMessageBox(ui::Message{}, nullptr);
  EXPECT_EQ(plain->button(QMessageBox::Ok)->text(), "OK");
}

// Presses a button of the next message box once it is shown.
void answerNextBox(QMessageBox::StandardButton button, QString* seenText) {
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      answerNextBox(button, seenText);  // not shown yet: look again
      return;
    }
    *seenText = box->text();
    box->button(button)->click();
  });
}

TEST(MessageBoxes, ShowWaitsForTheAnswerAndReturnsThePressedButton) {
  view::QtMessageBoxes boxes;
  ui::Message question;
  question.title = "確認";
  question.text = "上書きしますか";
  question.buttons = ui::MessageButtons::YesNo;
  QString seen;
  answerNextBox(QMessageBox::No, &seen);
  EXPECT_EQ(boxes.show(question), ui::MessageResult::No);
  EXPECT_EQ(seen, "上書きしますか");
  answerNextBox(QMessageBox::Yes, &seen);
  EXPECT_EQ(boxes.show(question), ui::MessageResult::Yes);
}

}  // namespace
}  // namespace gui_test
