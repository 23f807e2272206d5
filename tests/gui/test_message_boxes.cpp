// The editor's messages as real message boxes: title, lines, icon and buttons.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include <QLabel>
#include <QTextLayout>

#include "gui_test_support.h"
#include "view/message_width.h"
#include "view/qt_message_boxes.h"

namespace gui_test {
namespace {

// makeMessageBox only builds the box, so its properties can be read straight away without an event
// loop or anyone to answer it. The first message sets every field checked here, and the second
// leaves buttons, icon and default button as ui::Message initialises them.
TEST(MessageBoxes, AMessageBecomesABoxWithItsTitleLinesIconAndButtons) {
  ui::Message question;
  question.title = "確認";
  question.text = "一行目\r\n二行目";
  question.buttons = ui::MessageButtons::YesNo;
  question.icon = ui::MessageIcon::Exclamation;
  question.defaultButton = ui::MessageResult::No;
  const auto box = view::makeMessageBox(question, nullptr);
  EXPECT_EQ(box->windowTitle(), "確認");
  // The message's CR LF pair arrives as a single LF, so two lines stay two lines in the box.
  EXPECT_EQ(box->text(), "一行目\n二行目");
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));

  // With only title and text set, the expected result is no icon and a lone OK button that is also
  // the default.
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

// Acts on the next message box once it is shown.
void actOnNextBox(std::function<void(QMessageBox*)> act) {
  // A zero timer fires only once events are processed, which here happens inside the loop that
  // show() runs while it blocks. The lambda holds its own copy of act, so the function can be
  // passed on to later timers after this call has returned.
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      // Each retry queues a fresh timer, and the chain ends after the first visible box, so one
      // call handles exactly one box.
      actOnNextBox(act);  // not shown yet: look again
      return;
    }
    act(box);
  });
}

// Presses a button of the next message box once it is shown.
void answerNextBox(QMessageBox::StandardButton button, QString* seenText) {
  // The capture copies the button and the pointer, not the string, so the caller's QString must
  // live until the box is answered. The text is read before the click because the click ends the
  // box.
  actOnNextBox([=](QMessageBox* box) {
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
  // The answer has to be queued before show(), which doesn't return until a button is pressed. The
  // second round queues its own answer for the same reason.
  answerNextBox(QMessageBox::No, &seen);
  EXPECT_EQ(boxes.show(question), ui::MessageResult::No);
  EXPECT_EQ(seen, "上書きしますか");
  answerNextBox(QMessageBox::Yes, &seen);
  EXPECT_EQ(boxes.show(question), ui::MessageResult::Yes);
}

ui::Message saveQuestion() {
  ui::Message question;
  question.title = "確認";
  question.text = "保存しますか";
  question.buttons = ui::MessageButtons::SaveDiscardCancel;
  question.defaultButton = ui::MessageResult::Save;
  question.saveCaption = "保存して閉じる(&S)";
  question.discardCaption = "保存せずに閉じる(&N)";
  return question;
}

// Only Save and Discard carry captions in the message. Cancel has none, so its text comes from
// Qt's translation.
TEST(MessageBoxes, SaveDiscardCancelShowsItsOwnCaptionsAndQtsCancel) {
  const auto box = view::makeMessageBox(saveQuestion(), nullptr);
  EXPECT_EQ(box->button(QMessageBox::Save)->text(), "保存して閉じる(&S)");
  EXPECT_EQ(box->button(QMessageBox::Discard)->text(), "保存せずに閉じる(&N)");
  EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), "キャンセル");
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Save));
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

// Each way of leaving the question and what show() answers.
TEST(MessageBoxes, SaveDiscardCancelAnswersWhatWasPressedAndCancelForEscapeAndClose) {
  const std::pair<const char*, std::function<void(QMessageBox*)>> ways[] = {
      {"save", [](QMessageBox* box) { box->button(QMessageBox::Save)->click(); }},
      {"discard", [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); }},
      {"cancel", [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }},
      {"escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
      {"title bar close", [](QMessageBox* box) { box->close(); }},
      {"return", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }},
  };
  // Entries pair with ways by index: "escape" at 3 expects Cancel, and "return" at 5 expects Save,
  // the default button of saveQuestion().
  const ui::MessageResult expected[] = {ui::MessageResult::Save,   ui::MessageResult::Discard,
                                        ui::MessageResult::Cancel, ui::MessageResult::Cancel,
                                        ui::MessageResult::Cancel, ui::MessageResult::Save};
  view::QtMessageBoxes boxes;
  for (size_t i = 0; i < std::size(ways); ++i) {
    // Names the way in any failure message, since all six share the same assertion.
    SCOPED_TRACE(ways[i].first);
    actOnNextBox(ways[i].second);
    EXPECT_EQ(boxes.show(saveQuestion()), expected[i]);
  }
}

// Each line of a message either stands whole or wraps with at least two characters
// on its last line: no character stands alone below the others.
TEST(MessageBoxes, NoCharacterStandsAloneOnALine) {
  const char* const texts[] = {
      // Lines that once left their last character alone at Qt's own width.
      "エディタはすでに起動していて、次のフォルダのデータベースを編集しています\r\n"
      "別のフォルダを編集するには、このエディタを閉じてから、そのフォルダで起動して下さい",
      "現在更新中のデータがあり、まだデータ保存していない場合その更新結果は全て破棄されます",
      // Short lines, and one far wider than any box.
      "保存しました",
      "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
      "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲ"
      "ン",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ui::Message message;
    message.text = text;
    const auto box = view::makeMessageBox(message, nullptr);
    box->show();
    QApplication::processEvents();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const int width = label->contentsRect().width();
    for (const QString& line : box->text().split(QLatin1Char('\n'))) {
      SCOPED_TRACE(line.toStdString());
      if (label->fontMetrics().horizontalAdvance(line) <= width) continue;
      EXPECT_GE(view::lastLineLength(line, label->font(), width), 2);
    }
    // Nothing wider than the widest box, for a line that wraps.
    const int character = label->fontMetrics().horizontalAdvance(QChar(0x3042));
    EXPECT_LE(width, view::kMessageWidthInCharacters * character + 4);
    box->hide();
  }
}

}  // namespace
}  // namespace gui_test
