// Text boxes: typing reaches the control, code's texts show exactly, the typing
// limit, read-only, focus notifications and the whole-text selection on a click.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

#include "gui_test_support.h"
#include "ui/str_ctrl.h"

namespace gui_test {
namespace {

QLineEdit* edit(view::MainWindow& window, std::string_view name) {
  return qobject_cast<QLineEdit*>(window.widget(name));
}

TEST_F(WindowTest, TypingReachesTheBoxAndCodesTextShowsAtOnce) {
  showActive();
  QLineEdit* text0 = edit(*window, "Text0");
  std::vector<std::string> changes;
  // Like the page display: a page below 1 is corrected by the handler.
  form.Text0.Change.connect([&] {
    changes.push_back(form.Text0.text());
    if (form.Text0.text() == "0") form.Text0.setText("1");
  });
  text0->setFocus();
  QTest::keyClicks(text0, "12");
  EXPECT_EQ(form.Text0.text(), "12");
  EXPECT_EQ(text0->cursorPosition(), 2);
  text0->selectAll();
  QTest::keyClick(text0, Qt::Key_0);
  EXPECT_EQ(form.Text0.text(), "1");
  EXPECT_EQ(text0->text(), "1");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "0", "1"}));

  form.Text1F.setText("条件値");
  EXPECT_EQ(edit(*window, "Text1F")->text(), "条件値");
}

TEST_F(WindowTest, TheTypingLimitStopsTypingButNotCode) {
  showActive();
  const std::pair<const char*, int> limits[] = {
      {"Text0", 5}, {"Text1P", 5}, {"Text1CT", 5}, {"Text1CD", 7}};
  for (const auto& [name, limit] : limits) {
    SCOPED_TRACE(name);
    auto& box = *static_cast<ui::TextBox*>(form.control(name));
    QLineEdit* widget = edit(*window, name);
    widget->setFocus();
    widget->selectAll();
    QTest::keyClicks(widget, "123456789");
    EXPECT_EQ(box.text(), std::string("123456789").substr(0, limit));
    EXPECT_EQ(widget->text().size(), limit);

    box.setText("12345678901");  // code may set a longer text, shown exactly
    EXPECT_EQ(widget->text(), "12345678901");
    widget->end(false);
    QTest::keyClick(widget, Qt::Key_Backspace);  // shortening it is fine
    EXPECT_EQ(box.text(), "1234567890");
    QTest::keyClick(widget, Qt::Key_5);  // growing it is not
    EXPECT_EQ(box.text(), "1234567890");
    EXPECT_EQ(widget->text(), "1234567890");
  }
  QLineEdit* unlimited = edit(*window, "Text1F");
  unlimited->setFocus();
  QTest::keyClicks(unlimited, "1234567890123");
  EXPECT_EQ(form.Text1F.text(), "1234567890123");
}

TEST_F(WindowTest, TheMaximumLevelBoxIsReadOnlyForTheUserOnly) {
  showActive();
  QLineEdit* maxLevel = edit(*window, "Text1CM");
  EXPECT_TRUE(maxLevel->isReadOnly());
  form.Text1CM.setText("10");
  EXPECT_EQ(maxLevel->text(), "10");
  maxLevel->setFocus();
  QTest::keyClicks(maxLevel, "5");
  EXPECT_EQ(form.Text1CM.text(), "10");
  EXPECT_EQ(maxLevel->text(), "10");
}

TEST_F(WindowTest, FocusMovesInsideTheWindowRaiseGotFocusAndLostFocus) {
  showActive();
  std::vector<std::string> events;
  form.Text1P.GotFocus.connect([&] { events.push_back("P got"); });
  form.Text1P.LostFocus.connect([&] { events.push_back("P lost"); });
  form.Text1CT.GotFocus.connect([&] { events.push_back("CT got"); });
  QLineEdit* rate = edit(*window, "Text1P");
  rate->setFocus(Qt::TabFocusReason);
  QTest::keyClick(rate, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->widget("Text1CT"));
  EXPECT_EQ(events, (std::vector<std::string>{"P got", "P lost", "CT got"}));
}

// The editor's GotFocus handler of the four value boxes selects the whole text.
class FocusSelection : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FocusSelection, AMouseClickThatGivesTheFocusLeavesTheWholeTextSelected) {
  showActive();
  auto& box = *static_cast<ui::TextBox*>(form.control(GetParam()));
  box.GotFocus.connect([&box] { StrCtrl::selectAllText(box); });
  box.setText("1234");
  QLineEdit* widget = edit(*window, GetParam());
  ASSERT_FALSE(widget->hasFocus());
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
  EXPECT_TRUE(widget->hasFocus());
  EXPECT_EQ(widget->selectedText(), "1234");
  QTest::keyClick(widget, Qt::Key_7);  // typing replaces the text
  EXPECT_EQ(box.text(), "7");

  // Once the box has the focus, a click places the cursor as usual.
  QTest::keyClicks(widget, "890");
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, widget->height() / 2));
  EXPECT_FALSE(widget->hasSelectedText());
}

INSTANTIATE_TEST_SUITE_P(ValueBoxes, FocusSelection,
                         ::testing::Values("Text1P", "Text1CT", "Text1CD", "Text1F"));

TEST_F(WindowTest, AClickIntoABoxWithoutAFocusHandlerPlacesTheCursor) {
  showActive();
  form.Text0.setText("12345");
  QLineEdit* text0 = edit(*window, "Text0");
  QTest::mouseClick(text0, Qt::LeftButton, {}, QPoint(2, text0->height() / 2));
  EXPECT_TRUE(text0->hasFocus());
  EXPECT_FALSE(text0->hasSelectedText());
}

TEST_F(WindowTest, TextFromTheInputMethodReachesTheBox) {
  showActive();
  QLineEdit* value = edit(*window, "Text1F");
  EXPECT_TRUE(value->testAttribute(Qt::WA_InputMethodEnabled));
  value->setFocus();
  QInputMethodEvent composing(QStringLiteral("ぽりん"), {});
  QApplication::sendEvent(value, &composing);
  EXPECT_EQ(form.Text1F.text(), "");  // still composing
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("ポリン"));
  QApplication::sendEvent(value, &commit);
  EXPECT_EQ(form.Text1F.text(), "ポリン");
}

}  // namespace
}  // namespace gui_test
