#pragma once
// A form with a few entries in its lists and its real window, shown and active on
// the offscreen platform.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/fr_skill_npc.h"
#include "view/main_window.h"

namespace gui_test {

// Polls the condition, serving events, until it holds or five seconds pass.
bool waitUntil(const std::function<bool()>& condition);

// Entries for the visible lists, as a loaded editor would have them.
void fillLists(ui::FrSkillNPC& form);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Shows the window and waits until it is the active window.
  void showActive();

  template <class W>
  W* widget(std::string_view name) const {
    return qobject_cast<W*>(window->widget(name));
  }

  ui::FrSkillNPC form;
  std::unique_ptr<view::MainWindow> window;
};

}  // namespace gui_test
