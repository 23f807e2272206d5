/*
 * Gives window tests a form whose lists are filled before the window is built on it, and a bounded
 * wait that serves events, for states that arrive only through the event loop.
 */
#include "gui_test_support.h"

#include <QApplication>
#include <string>

namespace gui_test {

bool waitUntil(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 5000);
}

void fillLists(ui::FrSkillNPC& form) {
  for (const char* name : {"モンスター名", "青いモチモチ", "ツキウサギ", "ハムシ"})
    form.Combo1N.addItem(name);
  for (const char* id : {"ID", "1002", "1063", "1007"}) form.Combo1ID.addItem(id);
  for (const char* state : {"待機", "攻撃", "追跡"}) form.Combo1A.addItem(state);
  for (const char* skill : {"スキル1", "スキル2"}) {
    form.Combo1B.addItem(skill);
    form.Combo1F.addItem(skill);
  }
  for (int level = 1; level <= 10; ++level) form.Combo1C.addItem(std::to_string(level));
  for (const char* flag : {"可", "不可"}) form.Combo1D.addItem(flag);
  for (const char* condition : {"無条件", "HPが"}) form.Combo1E.addItem(condition);
  form.List1N.addItem("Link ID Name");
  for (int row = 1; row < 40; ++row) form.List1N.addItem("MOB" + std::to_string(row) + "  28");
}

void WindowTest::SetUp() {
  fillLists(form);
  window = std::make_unique<view::MainWindow>(form);
}

void WindowTest::TearDown() {
  // The window was built on form, so it goes first, while form still exists.
  window.reset();
}

void WindowTest::showActive() {
  window->showCentred();
  window->activateWindow();
  // A failed ASSERT here returns only from this helper; the calling test runs on with an inactive
  // window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

}  // namespace gui_test
