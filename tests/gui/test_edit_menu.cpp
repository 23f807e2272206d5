// The edit menu between ファイル and 機能: its entries, captions, shortcuts and
// enabled states; a text box keeping Ctrl+Z and Ctrl+Y while it has the focus; and
// the caption's mark of unsaved changes.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "gui_test_support.h"

namespace gui_test {
namespace {

// One menu entry as plain values, so that a whole menu compares in a single EXPECT_EQ and order,
// captions and states are checked together. A separator has empty texts and counts as enabled.
struct EntryShown {
  QString caption;
  QString shortcut;
  bool enabled;
  bool separator = false;
};
bool operator==(const EntryShown& a, const EntryShown& b) {
  return a.caption == b.caption && a.shortcut == b.shortcut && a.enabled == b.enabled &&
         a.separator == b.separator;
}
// GoogleTest finds this through the argument's namespace and prints failed comparisons with it,
// for example "検索(&F)... Ctrl+Shift+F enabled".
void PrintTo(const EntryShown& e, std::ostream* out) {
  *out << (e.separator ? std::string("----") : e.caption.toStdString()) << " "
       << e.shortcut.toStdString() << (e.enabled ? " enabled" : " disabled");
}

TEST_F(WindowTest, TheEditMenuStandsBetweenFileAndFunctionWithItsEntries) {
  const QList<QAction*> menus = window->menuBar()->actions();
  // ASSERT, not EXPECT: the indexing below would run past a shorter list.
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->text(), "ファイル");
  EXPECT_EQ(menus[1]->text(), "編集(&E)");
  EXPECT_EQ(menus[2]->text(), "機能");
  std::vector<EntryShown> shown;
  // PortableText spells shortcuts the same on every platform and in every language, so
  // "Ctrl+Shift+Ins" matches even with Qt's Japanese texts installed.
  for (QAction* a : menus[1]->menu()->actions())
    shown.push_back({a->text(), a->shortcut().toString(QKeySequence::PortableText), a->isEnabled(),
                     a->isSeparator()});
  // Before anything can be undone or searched for, only 検索 acts.
  const std::vector<EntryShown> expected{
      {"元に戻す(&U)", "Ctrl+Z", false},
      {"やり直し(&R)", "Ctrl+Y", false},
      {"", "", true, true},
      {"検索(&F)...", "Ctrl+Shift+F", true},
      {"次を検索(&N)", "F3", false},
      {"前を検索(&P)", "Shift+F3", false},
      {"", "", true, true},
      {"このレコードの後に挿入(&I)", "Ctrl+Shift+Ins", false},
      {"このレコードを削除(&D)", "Ctrl+Shift+Del", false},
  };
  EXPECT_EQ(shown, expected);
  // A window shortcut acts wherever in the window the focus is; the EditKeys cases below depend on
  // that.
  for (const char* name : {"mnuEditUndo", "mnuEditRedo", "mnuEditFind", "mnuEditFindNext",
                           "mnuEditFindPrevious", "mnuEditInsert", "mnuEditDelete"})
    EXPECT_EQ(window->action(name)->shortcutContext(), Qt::WindowShortcut) << name;
  form.mnuEditUndo.setEnabled(true);  // as the part that can undo will enable it
  EXPECT_TRUE(window->action("mnuEditUndo")->isEnabled());
}

// Which edit entries the keys clicked, with the focus on a given widget.
class EditKeys : public WindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (ui::MenuEntry* entry :
         {&form.mnuEditUndo, &form.mnuEditRedo, &form.mnuEditFind, &form.mnuEditFindNext,
          &form.mnuEditFindPrevious, &form.mnuEditInsert, &form.mnuEditDelete, &form.mnuNext,
          &form.mnuBack}) {
      // The shortcut of a disabled action does nothing in Qt, and most edit entries start
      // disabled, so without this a missing click would prove nothing.
      entry->setEnabled(true);
      // The pointer is captured by value because the loop variable is gone when a click comes.
      // Names are appended in click order, which the test compares.
      entry->Click.connect([this, entry] { clicked.push_back(entry->name()); });
    }
  }
  // Looks up the focus anew for each key, as a real keyboard would reach whichever widget has it
  // then.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }
  bool textBoxHasFocus() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  std::vector<std::string> clicked;
};

TEST_P(EditKeys, ReachTheEntriesButATextBoxKeepsUndoAndRedo) {
  showActive();
  window->widget(GetParam())->setFocus();
  // Keys pressed before the focus has arrived would go to another widget and test the wrong case.
  ASSERT_TRUE(waitUntil([&] { return window->widget(GetParam())->hasFocus(); }));
  press(Qt::Key_Z, Qt::ControlModifier);
  press(Qt::Key_Y, Qt::ControlModifier);
  press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  press(Qt::Key_F3, Qt::NoModifier);
  press(Qt::Key_F3, Qt::ShiftModifier);
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // Read after undo and redo, which may change the text, and just before Insert, so the comparison
  // covers that key alone.
  const QString typed = box ? box->text() : QString();
  press(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
  if (box) {
    EXPECT_EQ(box->text(), typed) << "neither a paste nor a copy in the box";
  }
  press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  press(Qt::Key_F, Qt::ControlModifier);  // 機能's own keys stay theirs
  press(Qt::Key_D, Qt::ControlModifier);
  std::vector<std::string> expected{"mnuEditFind",   "mnuEditFindNext", "mnuEditFindPrevious",
                                    "mnuEditInsert", "mnuEditDelete",   "mnuNext",
                                    "mnuBack"};
  // Undo and redo were pressed first, so their names go to the front: nine clicks in all, or seven
  // when a text box kept those two keys for itself.
  if (!textBoxHasFocus()) expected.insert(expected.begin(), {"mnuEditUndo", "mnuEditRedo"});
  EXPECT_EQ(clicked, expected);
}

INSTANTIATE_TEST_SUITE_P(FromTheFocus, EditKeys,
                         ::testing::Values("List1N", "Text1P", "Text0", "Combo1N", "Command1"));

// The undo and redo entries stay disabled here, so the box's own history does the work. The two
// typed digits form one undo step: a single Ctrl+Z empties the box, and the form's text follows
// each change.
TEST_F(WindowTest, CtrlZAndCtrlYUndoAndRedoTypingInATextBox) {
  showActive();
  auto* box = widget<QLineEdit>("Text1P");
  box->setFocus();
  ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }));
  QTest::keyClicks(box, "42");
  EXPECT_EQ(form.Text1P.text(), "42");
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form.Text1P.text(), "");
  QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form.Text1P.text(), "42");
}

TEST_F(WindowTest, TheCaptionMarksUnsavedChangesAndIsExactlyTheCaptionOtherwise) {
  showActive();
  const QString caption = "Kelmo ZodudoZarav Database Editor";
  EXPECT_EQ(window->windowTitle(), caption);
  EXPECT_FALSE(window->isWindowModified());
  form.window.setModified(true);
  EXPECT_EQ(window->windowTitle(), caption + "[*]");  // Qt shows the placeholder as "*"
  // Qt keeps this flag apart from the title and shows the placeholder as a mark only while it is
  // set, so both are checked.
  EXPECT_TRUE(window->isWindowModified());
  form.window.setModified(false);
  EXPECT_EQ(window->windowTitle(), caption);
  EXPECT_FALSE(window->isWindowModified());
}

}  // namespace
}  // namespace gui_test
