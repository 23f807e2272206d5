// Japanese input through the desktop's input method: the line edits of the window
// accept input-method events, and a committed string reaches the text box control
// behind the widget, while the uncommitted pre-edit text does not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <string>
#include <utility>
#include <vector>

#include "ui/fr_skill_npc.h"
#include "view/main_window.h"

namespace {

class InputMethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.showCentred();
    window_.activateWindow();
  }

  QLineEdit* lineEdit(const char* name) { return qobject_cast<QLineEdit*>(window_.widget(name)); }

  // Gives the widget the focus as a click would, so that it is the input method's
  // client, and waits until the window has passed the focus on.
  void focus(QWidget* widget) {
    widget->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), widget);
  }

  static void preedit(QWidget* widget, const QString& text) {
    QInputMethodEvent event(text, {{QInputMethodEvent::Cursor, int(text.size()), 1, {}}});
    QApplication::sendEvent(widget, &event);
  }

  static void commit(QWidget* widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
  }

  ui::FrSkillNPC form_;
  view::MainWindow window_{form_};
};

TEST_F(InputMethodTest, EveryEditableTextBoxTakesInputMethodEvents) {
  // Text1CM is read-only: Qt keeps the input method away from it.
  const std::vector<std::pair<const char*, bool>> boxes{{"Text0", true},   {"Text1P", true},
                                                        {"Text1CT", true}, {"Text1CD", true},
                                                        {"Text1F", true},  {"Text1CM", false}};
  for (const auto& [name, takesInput] : boxes) {
    SCOPED_TRACE(name);
    QLineEdit* edit = lineEdit(name);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->testAttribute(Qt::WA_InputMethodEnabled), takesInput);
    if (takesInput) {
      EXPECT_TRUE(edit->inputMethodQuery(Qt::ImEnabled).toBool());
    }
  }
}

TEST_F(InputMethodTest, CommittedTextReachesText1FAndPreeditDoesNot) {
  QLineEdit* edit = lineEdit("Text1F");
  ASSERT_NE(edit, nullptr);
  std::vector<std::string> changes;
  form_.Text1F.Change.connect([&] { changes.push_back(form_.Text1F.text()); });
  focus(edit);

  // The input method first shows the reading as pre-edit text, then converts it
  // and commits the result.
  preedit(edit, QStringLiteral("ぽりん"));
  EXPECT_EQ(form_.Text1F.text(), "");
  EXPECT_TRUE(changes.empty());

  preedit(edit, QStringLiteral("青いモチモチ"));
  commit(edit, QStringLiteral("青いモチモチ"));
  EXPECT_EQ(edit->text(), QStringLiteral("青いモチモチ"));
  EXPECT_EQ(form_.Text1F.text(), "青いモチモチ");
  EXPECT_EQ(changes, std::vector<std::string>{"青いモチモチ"});

  // A second conversion goes on at the cursor.
  commit(edit, QStringLiteral("の巣"));
  EXPECT_EQ(form_.Text1F.text(), "青いモチモチの巣");
  EXPECT_EQ(changes, (std::vector<std::string>{"青いモチモチ", "青いモチモチの巣"}));
}

TEST_F(InputMethodTest, ReadOnlyBoxRefusesCommittedText) {
  QLineEdit* edit = lineEdit("Text1CM");
  ASSERT_NE(edit, nullptr);
  focus(edit);
  commit(edit, QStringLiteral("９９"));
  EXPECT_EQ(form_.Text1CM.text(), "");
  EXPECT_EQ(edit->text(), QString());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
