// Text boxes: typing reaches the control, code's texts show exactly, the typing
// limit, read-only, focus notifications and the whole-text selection on a click.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <functional>
#include <memory>

#include "gui_test_support.h"
#include "rules/number_text.h"
#include "ui/str_ctrl.h"

namespace gui_test {
namespace {

QLineEdit* edit(view::MainWindow& window, std::string_view name) {
  return qobject_cast<QLineEdit*>(window.widget(name));
}

// The actions of the box's right-click menu, by their text without the shortcut.
QAction* contextAction(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text().section(QLatin1Char('\t'), 0, 0) == text) return action;
  return nullptr;
}

// What an assistive tool does over the accessibility bus: set the whole value.
void setTextAccessibly(QLineEdit* widget, const QString& text) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  ASSERT_NE(accessible, nullptr);
  accessible->setText(QAccessible::Value, text);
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

// Every change of the text that the program did not make itself reaches the box
// as the user's edit, exactly as typing does.
TEST_F(WindowTest, TextArrivingAnyWayReachesTheBoxAsTheUsersEdit) {
  struct Way {
    const char* name;
    std::function<void(QLineEdit*)> put;
    const char* expected;
  };
  const Way ways[] = {
      {"accessible set-text", [](QLineEdit* w) { setTextAccessibly(w, "読み上げ値"); },
       "読み上げ値"},
      {"accessible replace",
       [](QLineEdit* w) {
         QAccessible::queryAccessibleInterface(w)->editableTextInterface()->replaceText(0, 3, "新");
       },
       "新"},
      {"paste",
       [](QLineEdit* w) {
         QApplication::clipboard()->setText("貼り付け");
         w->selectAll();
         w->paste();
       },
       "貼り付け"},
      {"drop",
       [](QLineEdit* w) {
         auto data = std::make_unique<QMimeData>();
         data->setText("落とした");
         const QPoint at(1, w->height() / 2);
         QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
         QApplication::sendEvent(w, &enter);
         QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
         QApplication::sendEvent(w, &drop);
       },
       "落とした旧い値"},
      {"undo from the menu",
       [](QLineEdit* w) {
         w->end(false);
         QTest::keyClicks(w, "12");
         std::unique_ptr<QMenu> menu(w->createStandardContextMenu());
         contextAction(*menu, "元に戻す(&U)")->trigger();
       },
       "旧い値"},
  };
  showActive();
  QLineEdit* widget = edit(*window, "Text1F");
  widget->setFocus();
  std::vector<std::string> changes;
  form.Text1F.Change.connect([&] { changes.push_back(form.Text1F.text()); });
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    form.Text1F.setText("旧い値");
    changes.clear();
    way.put(widget);
    EXPECT_EQ(form.Text1F.text(), way.expected);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), way.expected);
    EXPECT_EQ(widget->text(), way.expected);
  }
}

// A box whose typing rule takes full-width digits in ASCII: what an input method
// commits, or a key types, shows as the box took it, and the cursor stays where the
// typing left it, also in the middle of the text and when the rule's text is the
// one the box already held.
TEST_F(WindowTest, ATypedTextShowsAsTheBoxTookIt) {
  struct Case {
    const char* name;
    const char* before;
    int cursor;
    std::function<void(QLineEdit*)> type;
    const char* shown;
    int cursorAfter;
  };
  auto commit = [](const char* text) {
    return [text](QLineEdit* w) {
      QInputMethodEvent preedit(QString::fromUtf8(text), {});
      QApplication::sendEvent(w, &preedit);
      QInputMethodEvent committed;
      committed.setCommitString(QString::fromUtf8(text));
      QApplication::sendEvent(w, &committed);
    };
  };
  const Case cases[] = {
      {"committed at the end", "", 0, commit("１２３"), "123", 3},
      {"committed in the middle", "13", 1, commit("２"), "123", 2},
      {"a key typed in the middle", "13", 1,
       [](QLineEdit* w) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("２"));
         QApplication::sendEvent(w, &key);
       },
       "123", 2},
      {"committed over the same number", "7", -1, commit("７"), "7", 1},
  };
  showActive();
  form.Text1P.setTypingRule(rules::halfWidthNumberCharacters);
  QLineEdit* widget = edit(*window, "Text1P");
  widget->setFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.Text1P.setText(c.before);
    if (c.cursor < 0)
      widget->selectAll();
    else
      widget->setCursorPosition(c.cursor);
    c.type(widget);
    EXPECT_EQ(form.Text1P.text(), c.shown);
    EXPECT_EQ(widget->text().toStdString(), c.shown);
    EXPECT_EQ(widget->cursorPosition(), c.cursorAfter);
  }
}

// A handler that answers the user's edit by setting another text wins, whatever
// way the edit came, and the read-only box keeps its text.
TEST_F(WindowTest, AnAccessibleSetTextMeetsTheHandlersAndReadOnly) {
  showActive();
  form.Text1CM.setText("10");
  setTextAccessibly(edit(*window, "Text1CM"), "99");
  EXPECT_EQ(form.Text1CM.text(), "10");
  EXPECT_EQ(edit(*window, "Text1CM")->text(), "10");

  form.Text0.Change.connect([&] {
    if (form.Text0.text() == "0") form.Text0.setText("1");
  });
  setTextAccessibly(edit(*window, "Text0"), "0");
  EXPECT_EQ(form.Text0.text(), "1");
  EXPECT_EQ(edit(*window, "Text0")->text(), "1");
}

// No length cuts a value: 40 000 characters set by code, typed onto or set by an
// assistive tool stay whole.
TEST_F(WindowTest, ValuesOfAnyLengthStayWhole) {
  showActive();
  QLineEdit* widget = edit(*window, "Text1F");
  const std::string longValue(40000, 'x');
  form.Text1F.setText(longValue);
  EXPECT_EQ(widget->text().size(), 40000);
  widget->setFocus();
  widget->end(false);
  QTest::keyClick(widget, Qt::Key_Y);
  EXPECT_EQ(form.Text1F.text(), longValue + "y");
  setTextAccessibly(widget, QString(40000, QLatin1Char('z')));
  EXPECT_EQ(form.Text1F.text(), std::string(40000, 'z'));
}

// Qt's own right-click menu of a text box is Japanese, with its access keys.
TEST_F(WindowTest, TheContextMenuIsJapanese) {
  showActive();
  std::unique_ptr<QMenu> menu(edit(*window, "Text1F")->createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(texts, (QStringList{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)",
                                "貼り付け(&P)", "削除", "すべてを選択"}));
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
  commit.setCommitString(QStringLiteral("青いモチモチ"));
  QApplication::sendEvent(value, &commit);
  EXPECT_EQ(form.Text1F.text(), "青いモチモチ");
}

}  // namespace
}  // namespace gui_test
