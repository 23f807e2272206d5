// StrCtrl::selectAllText counts characters as the view does (UTF-16 units).
#include <gtest/gtest.h>

#include "ui/str_ctrl.h"

namespace {

TEST(SelectAllText, SelectsEveryCharacter) {
  struct Case {
    const char* text;
    int length;
  };
  // The last text tells the ways of counting apart: U+1F600 takes two UTF-16 units, so with the
  // "a" it makes 3, not 2 characters or 5 bytes.
  const Case cases[] = {{"", 0}, {"12345", 5}, {"条件２", 3}, {"a\U0001F600", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ui::TextBox box("Text1F");
    box.setText(c.text);
    box.setSelection(0, 0);
    StrCtrl::selectAllText(box);
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), c.length);
  }
}

TEST(SelectAllText, ShorterTextKeepsTheSelectionInside) {
  ui::TextBox box("Text1P");
  box.setText("123456");
  StrCtrl::selectAllText(box);
  // The selection of 6 must shrink to the 2 characters now left.
  box.setText("12");
  EXPECT_EQ(box.selStart(), 0);
  EXPECT_EQ(box.selLength(), 2);
}

}  // namespace
