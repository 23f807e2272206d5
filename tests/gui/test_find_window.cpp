// The find window over the real editor, on sample data: opened from the edit menu
// without blocking the main window, a search typed into it shows the matching page
// in the main window, and what it tells stays inside it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "editor/skill_editor.h"
#include "gui_test_support.h"
#include "sample_folder.h"
#include "view/find_dialog.h"

namespace gui_test {
namespace {

class FindWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    editor = std::make_unique<editor::SkillEditor>(form, messages, dir.path());
    editor->startup();
    window = std::make_unique<view::MainWindow>(form);
    window->showCentred();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  view::FindDialog* dialog() const { return window->findDialog(); }
  template <class W>
  W* part(const char* name) const {
    return dialog()->findChild<W*>(name);
  }
  QString shownPage() const { return qobject_cast<QLineEdit*>(window->widget("Text0"))->text(); }
  QString shownMonster() const {
    return qobject_cast<QComboBox*>(window->widget("Combo1N"))->currentText();
  }
  // Typing that an input method commits, as Japanese text comes in.
  void typeIntoFindText(const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(dialog()->textEdit(), &commit);
  }
  void openWithKeys() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([&] { return dialog()->isVisible() && dialog()->isActiveWindow(); }));
  }

  // From page 1, the find window opened with the name of page 7's monster typed.
  QString openWithTheMonsterOfPage7Typed() {
    form.Text0.userEdit("7");
    const QString name = shownMonster();
    form.Text0.userEdit("1");
    openWithKeys();
    typeIntoFindText(name);
    return name;
  }

  testsupport::SampleFolder dir{60, 30, 20};
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  std::unique_ptr<editor::SkillEditor> editor;
  std::unique_ptr<view::MainWindow> window;
};

TEST_F(FindWindow, OpensWithJapaneseCaptionsAndLeavesTheMainWindowUsable) {
  openWithKeys();
  EXPECT_FALSE(dialog()->isModal());
  EXPECT_EQ(dialog()->windowTitle(), "検索");
  EXPECT_EQ(QApplication::focusWidget(), dialog()->textEdit());
  EXPECT_EQ(part<QLabel>("FindTextCaption")->text(), "検索する文字列(&T):");
  EXPECT_EQ(part<QLabel>("FindFieldCaption")->text(), "検索する項目(&I):");
  EXPECT_EQ(part<QPushButton>("FindNext")->text(), "次を検索(&N)");
  EXPECT_EQ(part<QPushButton>("FindPrevious")->text(), "前を検索(&P)");
  EXPECT_EQ(part<QPushButton>("FindClose")->text(), "閉じる");
  EXPECT_EQ(part<QPushButton>("FindAll")->text(), "すべて検索(&A)");
  EXPECT_EQ(part<QLabel>("FindReplaceCaption")->text(), "置換後の値(&W):");
  EXPECT_EQ(part<QLabel>("FindReplaceFieldCaption")->text(), "置換する項目(&O):");
  EXPECT_EQ(part<QPushButton>("FindReplaceAll")->text(), "すべて置換(&L)");
  EXPECT_FALSE(part<QWidget>("FindProgress")->isVisible());  // only while a replacement runs
  EXPECT_FALSE(part<QWidget>("FindCancel")->isVisible());
  auto* field = part<QComboBox>("FindField");
  ASSERT_EQ(field->count(), 12);
  EXPECT_EQ(field->itemText(0), "すべての項目");
  EXPECT_EQ(field->itemText(1), "モンスター名");
  EXPECT_EQ(field->itemText(10), "使用条件２");
  EXPECT_EQ(field->itemText(11), "保存していない変更");
  auto* replaced = part<QComboBox>("FindReplaceField");
  ASSERT_EQ(replaced->count(), 10);
  EXPECT_EQ(replaced->itemText(6), "スキル再使用可能までの時間(ms単位)");
  // Each caption shows whole in the box that shows it.
  for (QComboBox* box : {field, replaced}) {
    for (int row = 0; row < box->count(); ++row) {
      box->setCurrentIndex(row);
      QStyleOptionComboBox option;
      option.initFrom(box);
      const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, box);
      EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance(box->itemText(row)))
          << box->itemText(row).toStdString();
    }
    box->setCurrentIndex(0);
  }
  for (const char* button : {"FindNext", "FindAll", "FindReplaceAll"})
    EXPECT_FALSE(part<QPushButton>(button)->isEnabled()) << button;  // nothing to find yet
  // The main window still takes the user's clicks while the find window is open.
  QTest::mouseClick(qobject_cast<QPushButton*>(window->widget("Command1F")), Qt::LeftButton);
  EXPECT_EQ(shownPage(), "2");
}

TEST_F(FindWindow, FindsAMonsterByNameAndShowsItsPageInTheMainWindow) {
  const QString name = openWithTheMonsterOfPage7Typed();
  ASSERT_FALSE(name.isEmpty());
  ASSERT_TRUE(part<QPushButton>("FindNext")->isEnabled());
  QTest::keyClick(dialog()->textEdit(), Qt::Key_Return);  // the default button: next
  EXPECT_EQ(shownMonster(), name);
  const int page = shownPage().toInt();
  EXPECT_GT(page, 1);
  EXPECT_LE(page, 7);
  auto* list = qobject_cast<QListView*>(window->widget("List1N"));
  EXPECT_EQ(list->currentIndex().row(), page);  // the record list followed
  const QString count = part<QLabel>("FindCount")->text();
  EXPECT_TRUE(QRegularExpression("^[0-9]+ 件中 [0-9]+ 件目$").match(count).hasMatch())
      << count.toStdString();

  // Escape closes the find window; F3 in the main window goes on with the same text.
  QTest::keyClick(dialog()->textEdit(), Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return !dialog()->isVisible(); }));
  EXPECT_FALSE(form.findWindow.window.visible());
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
  EXPECT_EQ(shownMonster(), name);
}

// すべて検索 lists every match in a list view over the list control; a click on a row
// shows its page, and Return on a row keeps it shown instead of pressing the
// dialog's default button (the next match).
TEST_F(FindWindow, FindAllListsEveryMatchAndARowPickedShowsItsPage) {
  openWithKeys();
  typeIntoFindText("_ST");  // every state code: every record
  form.findWindow.field.userSelect(1 + db::kState);
  QTest::mouseClick(part<QPushButton>("FindAll"), Qt::LeftButton);
  auto* list = part<QListView>("FindResults");
  const std::vector<int32_t>& pages = editor->matches().pages();
  ASSERT_TRUE(waitUntil([&] { return !editor->matches().filling(); }));
  ASSERT_EQ(pages.size(), static_cast<size_t>(editor->table().recordCount() - 1));
  ASSERT_EQ(list->model()->rowCount(), static_cast<int>(pages.size()));

  const QModelIndex last = list->model()->index(static_cast<int>(pages.size()) - 1, 0);
  EXPECT_TRUE(last.data().toString().startsWith(QString::number(pages.back()) + "  "));
  list->scrollTo(last);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
  EXPECT_EQ(shownPage(), QString::number(pages.back()));

  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home);
  EXPECT_EQ(shownPage(), QString::number(pages.front()));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(shownPage(), QString::number(pages.front())) << "not the next match";
  EXPECT_EQ(part<QLabel>("FindCount")->text(), QString("%1 件中 1 件目").arg(pages.size()));
}

TEST_F(FindWindow, NoMatchIsSaidInTheFindWindowWithoutAMessageBox) {
  openWithKeys();
  typeIntoFindText(QStringLiteral("見つからない言葉"));
  QTest::mouseClick(part<QPushButton>("FindPrevious"), Qt::LeftButton);
  EXPECT_EQ(part<QLabel>("FindNotice")->text(),
            "「見つからない言葉」に一致するレコードはありません");
  EXPECT_EQ(part<QLabel>("FindCount")->text(), "0 件");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(shownPage(), "1");
  EXPECT_TRUE(dialog()->isVisible());
}

}  // namespace
}  // namespace gui_test
