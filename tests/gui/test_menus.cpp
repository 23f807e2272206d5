// The menu bar: entries and captions from the menu table, Ctrl+letter shortcuts
// that click the entries while they are enabled, from whatever has the focus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "gui_test_support.h"

namespace gui_test {
namespace {

// ファイル and 機能 with their entries; the edit menu between them is test_edit_menu.cpp's.
TEST_F(WindowTest, TheMenuBarHoldsTheFileAndFunctionMenusWithTheirEntries) {
  const QList<QAction*> all = window->menuBar()->actions();
  ASSERT_EQ(all.size(), 3);
  const QList<QAction*> menus{all[0], all[2]};
  EXPECT_EQ(menus[0]->text(), "ファイル");
  EXPECT_EQ(menus[1]->text(), "機能");
  auto entries = [](QAction* menu) {
    std::vector<std::pair<QString, QString>> v;
    for (QAction* a : menu->menu()->actions())
      v.emplace_back(a->text(), a->shortcut().toString(QKeySequence::PortableText));
    return v;
  };
  using Entries = std::vector<std::pair<QString, QString>>;
  EXPECT_EQ(entries(menus[0]), (Entries{{"上書き保存(&W)", "Ctrl+W"}}));
  EXPECT_EQ(entries(menus[1]), (Entries{{"次の候補へ移動", "Ctrl+F"},
                                        {"前の候補へ移動", "Ctrl+D"},
                                        {"現在の編集結果を反映させる(&S)", "Ctrl+S"}}));
  for (const char* name : {"MunFileSave", "mnuNext", "mnuBack", "mnuRenw"})
    EXPECT_EQ(window->action(name)->shortcutContext(), Qt::WindowShortcut) << name;
}

// Which entries a sequence of shortcuts clicked, with the focus on a given widget.
class Shortcuts : public WindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form.MunFileSave.Click.connect([this] { clicked.push_back("MunFileSave"); });
    form.mnuNext.Click.connect([this] { clicked.push_back("mnuNext"); });
    form.mnuBack.Click.connect([this] { clicked.push_back("mnuBack"); });
  }
  void press(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, Qt::ControlModifier);
  }
  std::vector<std::string> clicked;
};

TEST_P(Shortcuts, CtrlFAndCtrlDPageAndCtrlWSavesOnlyWhileEnabled) {
  showActive();
  window->widget(GetParam())->setFocus();
  ASSERT_TRUE(waitUntil([&] { return window->widget(GetParam())->hasFocus(); }));
  form.MunFileSave.setEnabled(false);  // as startup leaves it
  EXPECT_FALSE(window->action("MunFileSave")->isEnabled());
  press(Qt::Key_F);
  press(Qt::Key_D);
  press(Qt::Key_W);  // nothing: saving is disabled
  EXPECT_EQ(clicked, (std::vector<std::string>{"mnuNext", "mnuBack"}));
  form.MunFileSave.setEnabled(true);  // as the update command does
  press(Qt::Key_W);
  press(Qt::Key_S);  // the entry without an action
  EXPECT_EQ(clicked, (std::vector<std::string>{"mnuNext", "mnuBack", "MunFileSave"}));
}

INSTANTIATE_TEST_SUITE_P(FromTheFocus, Shortcuts,
                         ::testing::Values("List1N", "Text1P", "Text0", "Combo1N", "Command1"));

TEST_F(WindowTest, ChoosingAMenuEntryClicksIt) {
  int next = 0;
  form.mnuNext.Click.connect([&] { ++next; });
  window->action("mnuNext")->trigger();
  EXPECT_EQ(next, 1);
}

}  // namespace
}  // namespace gui_test
