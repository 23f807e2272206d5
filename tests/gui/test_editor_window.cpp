// The real editor behind the real window, on sample data in a temporary folder:
// what a user does in the window reaches the editor and what it shows comes back.
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "editor/listeners/unsaved_marks.h"
#include "editor/skill_editor.h"
#include "gui_test_support.h"
#include "sample_folder.h"
#include "test_files.h"
#include "ui/form_layout.h"

namespace gui_test {
namespace {

class EditorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    editor = std::make_unique<editor::SkillEditor>(form, messages, folder());
    editor->startup();
    window = std::make_unique<view::MainWindow>(form);
    window->showCentred();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  std::filesystem::path folder() const { return dir.path(); }
  std::string database() const { return testsupport::readBytes(folder() / "skill_npc_db.txt"); }
  template <class W>
  W* widget(std::string_view name) const {
    return qobject_cast<W*>(window->widget(name));
  }
  void clickRow(int row) {
    auto* list = widget<QListView>("List1N");
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
  }
  void ctrl(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier); }
  QString shownPage() const { return widget<QLineEdit>("Text0")->text(); }
  int shownRow() const { return widget<QListView>("List1N")->currentIndex().row(); }

  testsupport::SampleFolder dir{60, 30, 20};
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  std::unique_ptr<editor::SkillEditor> editor;
  std::unique_ptr<view::MainWindow> window;
};

// The window asks the editor before it closes: it stays open while the answer
// is cancel, and closes once the user chose to close without saving.
TEST_F(EditorWindow, ClosingAsksTheEditorAndStaysOpenOnCancel) {
  window->setCloseGuard([this] { return editor->mayClose(); });
  QTest::mouseClick(widget<QPushButton>("Command1"), Qt::LeftButton);  // 更新
  messages.answers = {ui::MessageResult::Cancel, ui::MessageResult::Discard};
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].buttons, ui::MessageButtons::SaveDiscardCancel);
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(EditorWindow, TheWindowOpensOnPageOne) {
  EXPECT_EQ(shownPage(), "1");
  EXPECT_EQ(shownRow(), 1);
  auto* list = widget<QListView>("List1N");
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Link ID Name");
  EXPECT_EQ(list->model()->rowCount(), 61);
  EXPECT_EQ(widget<QComboBox>("Combo1N")->itemText(0), "モンスター名");
  EXPECT_FALSE(widget<QLabel>("Label1NA")->text().isEmpty());
  EXPECT_EQ(widget<QLabel>("Label1NA")->text().toStdString(), form.Label1NA.caption());
  EXPECT_EQ(widget<QLineEdit>("Text1P")->text().toStdString(), form.Text1P.text());
  EXPECT_FALSE(window->action("MunFileSave")->isEnabled());
  EXPECT_FALSE(widget<QPushButton>("Command3")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), list);
}

TEST_F(EditorWindow, RowsKeysAndTypingPageThroughTheRecords) {
  clickRow(7);
  EXPECT_EQ(shownPage(), "7");
  EXPECT_EQ(shownRow(), 7);
  const QString preview7 = widget<QLabel>("Label1NA")->text();
  clickRow(0);  // the header row: page 1 instead
  EXPECT_EQ(shownPage(), "1");
  EXPECT_EQ(shownRow(), 1);
  ctrl(Qt::Key_F);
  EXPECT_EQ(shownPage(), "2");
  EXPECT_EQ(shownRow(), 2);
  ctrl(Qt::Key_D);
  ctrl(Qt::Key_D);  // below page 1: stays on page 1
  EXPECT_EQ(shownPage(), "1");
  QTest::mouseClick(window->widget("Command1F"), Qt::LeftButton);
  EXPECT_EQ(shownPage(), "2");

  auto* text0 = widget<QLineEdit>("Text0");
  text0->setFocus();
  text0->selectAll();
  QTest::keyClick(text0, Qt::Key_7);
  EXPECT_EQ(shownRow(), 7);
  EXPECT_EQ(widget<QLabel>("Label1NA")->text(), preview7);
  text0->selectAll();
  QTest::keyClicks(text0, "250");  // past the last page: the last one
  EXPECT_EQ(shownPage(), "60");
  EXPECT_EQ(shownRow(), 60);
}

TEST_F(EditorWindow, APickOfAMonsterMovesTheLinkedIdList) {
  auto* names = widget<QComboBox>("Combo1N");
  auto* ids = widget<QComboBox>("Combo1ID");
  names->setFocus();
  const int before = names->currentIndex();
  QTest::keyClick(names, before + 1 < names->count() ? Qt::Key_Down : Qt::Key_Up);
  EXPECT_NE(names->currentIndex(), before);
  EXPECT_EQ(names->currentIndex(), form.Combo1N.listIndex());
  EXPECT_EQ(ids->currentIndex(), form.Combo1ID.listIndex());
  EXPECT_EQ(ids->currentIndex(), names->currentIndex());
}

TEST_F(EditorWindow, AnEditedRateIsSavedByCtrlWOnlyAfterTheUpdate) {
  auto* rate = widget<QLineEdit>("Text1P");
  QTest::mouseClick(rate, Qt::LeftButton, {}, rate->rect().center());
  EXPECT_EQ(rate->selectedText(), rate->text());  // GotFocus selected the whole text
  QTest::keyClicks(rate, "4321");
  QTest::keyClick(rate, Qt::Key_Tab);  // LostFocus checks the number
  EXPECT_EQ(form.Text1P.text(), "4321");

  const std::string before = database();
  ctrl(Qt::Key_W);  // saving is disabled before the first update
  EXPECT_EQ(database(), before);

  QTest::mouseClick(window->widget("Command1"), Qt::LeftButton);
  EXPECT_TRUE(window->action("MunFileSave")->isEnabled());
  EXPECT_TRUE(widget<QPushButton>("Command3")->isEnabled());
  ctrl(Qt::Key_W);
  const std::string after = database();
  EXPECT_NE(after, before);
  EXPECT_NE(after.find(",4321,"), std::string::npos);
  EXPECT_TRUE(messages.shown.empty());
}

// このレコードを削除, 元に戻す and やり直し through their menu keys: the record list's
// rows leave and come back where they stood, the current row follows the page,
// the row of a record that differs from the file carries a description (not in
// its text) and a background, and the caption carries the mark while unsaved.
TEST_F(EditorWindow, DeleteUndoAndRedoShowInTheRecordListAndTheCaption) {
  auto* list = widget<QListView>("List1N");
  QAbstractItemModel* rows = list->model();
  const int count = rows->rowCount();
  auto row = [rows](int r) { return rows->index(r, 0).data().toString(); };
  auto description = [rows](int r) {
    return rows->index(r, 0).data(Qt::AccessibleDescriptionRole).toString();
  };
  const QString row6 = row(6), row7 = row(7);
  clickRow(6);
  ASSERT_EQ(shownPage(), "6");
  EXPECT_FALSE(window->action("mnuEditUndo")->isEnabled());
  EXPECT_TRUE(window->action("mnuEditDelete")->isEnabled());

  // An update of page 6, a record whose values all show, marks its row.
  auto* rate = widget<QLineEdit>("Text1P");
  rate->setFocus();
  rate->selectAll();
  QTest::keyClicks(rate, "4321");
  QTest::mouseClick(window->widget("Command1"), Qt::LeftButton);
  EXPECT_EQ(description(6), QString::fromUtf8(editor::kUnsavedRowMark.data()));
  // Its tint reads as changed, not as a faint selection: another hue than the
  // selection's, and light under the list's text.
  const QColor tint = rows->index(6, 0).data(Qt::BackgroundRole).value<QBrush>().color();
  const QColor selection = QApplication::palette().color(QPalette::Highlight);
  const int hueapart = std::abs(tint.hslHue() - selection.hslHue());
  EXPECT_GE(std::min(hueapart, 360 - hueapart), 90) << tint.name().toStdString();
  EXPECT_GE(tint.lightness(), 200) << tint.name().toStdString();
  EXPECT_EQ(tint.alpha(), 255);
  EXPECT_EQ(row(6), row6) << "the mark is not in the row's text";
  EXPECT_TRUE(description(5).isEmpty());
  EXPECT_TRUE(window->isWindowModified());

  list->setFocus();
  messages.answers = {ui::MessageResult::Yes};
  QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(rows->rowCount(), count - 1);
  EXPECT_EQ(row(6), row7);
  EXPECT_EQ(shownPage(), "6");
  EXPECT_EQ(shownRow(), 6);
  EXPECT_TRUE(description(6).isEmpty()) << "the mark left with its row";

  ctrl(Qt::Key_Z);  // the deletion
  EXPECT_EQ(rows->rowCount(), count);
  EXPECT_EQ(row(6), row6);
  EXPECT_FALSE(description(6).isEmpty());
  ctrl(Qt::Key_Z);  // the update: the file's values again
  EXPECT_TRUE(description(6).isEmpty());
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_FALSE(window->action("mnuEditUndo")->isEnabled());
  EXPECT_TRUE(window->action("mnuEditRedo")->isEnabled());
  ctrl(Qt::Key_Y);
  ctrl(Qt::Key_Y);
  EXPECT_EQ(rows->rowCount(), count - 1);
  EXPECT_EQ(shownRow(), 6);
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_EQ(list->currentIndex().row(), 6);
}

// The program builds its window before startup fills the lists and shows page 1;
// the widgets then follow the controls, and show what a window built after
// startup shows.
TEST(EditorWindowOrder, AWindowBuiltBeforeStartupShowsWhatOneBuiltAfterShows) {
  const testsupport::SampleFolder dir{40, 30, 20};
  ui::ScriptedMessageBoxes messages;
  ui::FrSkillNPC early, late;
  editor::SkillEditor earlyEditor(early, messages, dir.path());
  editor::SkillEditor lateEditor(late, messages, dir.path());
  view::MainWindow before(early);
  earlyEditor.startup();
  lateEditor.startup();
  view::MainWindow after(late);
  before.showCentred();
  after.showCentred();

  for (const ui::LayoutEntry& e : ui::formLayout()) {
    QWidget* shown = before.widget(e.name);
    QWidget* expected = after.widget(e.name);
    if (!expected) continue;
    SCOPED_TRACE(std::string(e.name));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->isEnabled(), expected->isEnabled());
    if (auto* combo = qobject_cast<QComboBox*>(expected)) {
      auto* shownCombo = qobject_cast<QComboBox*>(shown);
      EXPECT_EQ(shownCombo->count(), combo->count());
      EXPECT_EQ(shownCombo->currentIndex(), combo->currentIndex());
      EXPECT_EQ(shownCombo->currentText(), combo->currentText());
    } else if (auto* list = qobject_cast<QListView*>(expected)) {
      auto* shownList = qobject_cast<QListView*>(shown);
      EXPECT_EQ(shownList->model()->rowCount(), list->model()->rowCount());
      EXPECT_EQ(shownList->currentIndex().row(), list->currentIndex().row());
      EXPECT_EQ(shownList->selectionModel()->selectedRows().size(),
                list->selectionModel()->selectedRows().size());
    } else if (auto* box = qobject_cast<QLineEdit*>(expected)) {
      EXPECT_EQ(qobject_cast<QLineEdit*>(shown)->text(), box->text());
    } else if (auto* label = qobject_cast<QLabel*>(expected)) {
      EXPECT_EQ(qobject_cast<QLabel*>(shown)->text(), label->text());
    }
  }
  EXPECT_EQ(before.action("MunFileSave")->isEnabled(), after.action("MunFileSave")->isEnabled());
  EXPECT_EQ(before.size(), after.size());
}

}  // namespace
}  // namespace gui_test
