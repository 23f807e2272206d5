// The boxes the user types into and the level text: the checks on leaving a number
// box, the trim of the condition value, the whole-text selection on focus, and how
// a level text becomes a selection of Combo1C under the level limit.
#include <gtest/gtest.h>

#include "editor_harness.h"
#include "records_by_number.h"

namespace {

ui::TextBox& boxNamed(ui::FrSkillNPC& form, const std::string& name) {
  return dynamic_cast<ui::TextBox&>(*form.control(name));
}

struct LeaveCase {
  const char* box;
  const char* typed;
  const char* after;
};

TEST(LeavingABox, NumberBoxesAndConditionValue) {
  const LeaveCase cases[] = {
      // Not a number, the empty text included: "0".
      {"Text1P", "", "0"},
      {"Text1P", "abc", "0"},
      {"Text1CT", "5.", "0"},
      {"Text1CT", "1e3", "0"},
      {"Text1CD", "- 5", "0"},
      {"Text1P", "12a", "0"},
      // Blanks around a number go.
      {"Text1P", " 12 ", "12"},
      {"Text1CT", "\u3000 42\t", "42"},
      // Within the limit, as typed; negatives and fractions stay.
      {"Text1P", "10000", "10000"},
      {"Text1P", "-5", "-5"},
      {"Text1P", "12.5", "12.5"},
      {"Text1P", "+7", "+7"},
      {"Text1P", ".5", ".5"},
      {"Text1CT", "10000.0", "10000.0"},
      {"Text1CD", "3600000", "3600000"},
      {"Text1CD", "-99999999", "-99999999"},
      // Above the limit: the limit's digits.
      {"Text1P", "10001", "10000"},
      {"Text1P", "10000.5", "10000"},
      {"Text1P", "00010001", "10000"},
      {"Text1CT", "99999", "10000"},
      {"Text1CD", "3600001", "3600000"},
      {"Text1CD", " 9999999 ", "3600000"},
      {"Text1CD", "3600000.001", "3600000"},
      // The condition value loses its blanks at both ends and nothing else.
      {"Text1F", "  IF 50  ", "IF 50"},
      {"Text1F", "\u3000LT_MEND\u3000", "LT_MEND"},
      {"Text1F", "\t7\t", "7"},
      {"Text1F", "abc", "abc"},
      {"Text1F", "", ""},
      {"Text1F", "12345678901", "12345678901"},
  };
  fixture::EditorHarness h;
  h.start();
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\"");
    ui::TextBox& box = boxNamed(h.form, c.box);
    box.focusIn();
    box.userEdit(c.typed);
    box.focusOut();
    EXPECT_EQ(box.text(), c.after);
  }
}

// What an input method commits in full width: in the number boxes the digits, the
// signs and the full stop arrive as ASCII ones, and leaving the box checks that
// number; the condition value is free text and keeps what is typed.
TEST(TypingInFullWidth, NumberBoxesTakeTheDigitsTheConditionValueKeepsThem) {
  struct Case {
    const char* box;
    const char* typed;
    const char* held;  // once typed
    const char* left;  // once the box is left
  };
  const Case cases[] = {
      {"Text1P", "１２３", "123", "123"},
      {"Text1CT", "－５", "-5", "-5"},
      {"Text1CD", "−３", "-3", "-3"},  // the minus sign U+2212
      {"Text1P", "＋７", "+7", "+7"},
      {"Text1CD", "１２．５", "12.5", "12.5"},
      {"Text1P", "1２3", "123", "123"},
      {"Text1P", "９９９９９", "99999", "10000"},
      {"Text1CD", "３６０００００", "3600000", "3600000"},
      {"Text1CT", "\u3000４２\u3000", "\u300042\u3000", "42"},
      // Still not a number: "0" on leaving, as for any such text.
      {"Text1P", "１２ａ", "12ａ", "0"},
      {"Text1CT", "一二", "一二", "0"},
      {"Text1CD", "－", "-", "0"},
      // Free text.
      {"Text1F", "１２３", "１２３", "１２３"},
      {"Text1F", "－５", "－５", "－５"},
  };
  fixture::EditorHarness h;
  h.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\"");
    ui::TextBox& box = boxNamed(h.form, c.box);
    box.focusIn();
    box.userEdit(c.typed);
    EXPECT_EQ(box.text(), c.held);
    box.focusOut();
    EXPECT_EQ(box.text(), c.left);
  }
}

// A page shows a stored full-width number as it is; only leaving the box turns it
// into the number it is, and an update of the untouched box stores it unchanged.
TEST(TypingInFullWidth, AStoredFullWidthNumberStaysUntilTheBoxIsLeft) {
  fixture::EditorHarness h;
  fixture::Records records = fixture::standardSkillDatabase();
  records[1][db::kRate] = "１２３";
  records[1][db::kCastTime] = "４５";
  fixture::writeItemFile(h.databaseFile(), records);
  h.start();
  EXPECT_EQ(h.form.Text1P.text(), "１２３");
  h.form.Text1P.focusIn();
  h.form.Text1P.focusOut();
  EXPECT_EQ(h.form.Text1P.text(), "123");
  h.form.Command1.click();
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), "123");
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kCastTime), "４５");
  EXPECT_TRUE(h.messages.shown.empty());
}

TEST(LeavingABox, NoCheckWithoutLeaving) {
  fixture::EditorHarness h;
  h.start();
  h.form.Text1P.userEdit("99999");
  h.form.Text1CD.userEdit("abc");
  EXPECT_EQ(h.form.Text1P.text(), "99999");
  EXPECT_EQ(h.form.Text1CD.text(), "abc");
}

TEST(GettingTheFocus, SelectsTheWholeTextOfTheEditableBoxesOnly) {
  fixture::EditorHarness h;
  h.start();
  for (const char* name : {"Text1P", "Text1CT", "Text1CD", "Text1F"}) {
    SCOPED_TRACE(name);
    ui::TextBox& box = boxNamed(h.form, name);
    box.userEdit("条件12");
    box.setSelection(1, 0);
    box.focusIn();
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 4);
  }
  for (const char* name : {"Text1CM", "Text0"}) {
    SCOPED_TRACE(name);
    ui::TextBox& box = boxNamed(h.form, name);
    box.setSelection(1, 0);
    box.focusIn();
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 0);
  }
}

struct LevelCase {
  const char* skill;  // written into Text1B first; selects the skill and its maximum
  const char* levelText;
  int32_t selection;  // of Combo1C
  const char* textAfter;
};

// Text1C is written with each text in turn from level 5 ("５"), as a page display
// would write it. Open cases: a text that is not a number selects 0; a fraction
// rounds half to even; a whole value above 10 selects 10 and below -1 selects -1;
// without a numeric maximum the level limit is skipped.
TEST(LevelText, BecomesASelectionWithinTheSkillsMaximum) {
  const LevelCase cases[] = {
      {"WP_STRIKE", "", 0, "0"},
      {"WP_STRIKE", "abc", 0, "0"},
      {"WP_STRIKE", "2.5", 2, "2"},
      {"WP_STRIKE", "3.5", 4, "4"},
      {"WP_STRIKE", "2.51", 3, "3"},
      {"WP_STRIKE", "-0.4", 0, "0"},
      {"WP_STRIKE", " 4 ", 4, "4"},
      {"WP_STRIKE", "11", 10, "10"},
      {"WP_STRIKE", "99999999999999999999", 10, "10"},
      {"WP_STRIKE", "-1", -1, "-1"},
      {"WP_STRIKE", "-7", -1, "-1"},
      {"LT_MEND", "7", 5, "5"},
      {"LT_MEND", "11", 5, "5"},
      {"LT_MEND", "5", 5, "5"},
      {"MB_CALLPACK", "0", 0, "0"},
      {"MB_WOBBLE", "9", 9, "9"},  // maximum "不明": no limit
      {"NO_SKILL", "9", 9, "9"},   // no skill selected: no limit
      {"MB_SPLIT", "3", 2, "2"},   // maximum 2.5 rounds to 2
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(std::string(c.skill) + " \"" + c.levelText + "\"");
    fixture::EditorHarness h;
    h.start();
    h.form.Text1B.setText(c.skill);
    h.form.Text1C.setText("5");
    h.form.Combo1C.userSelect(5);
    h.form.Text1C.setText(c.levelText);
    EXPECT_EQ(h.form.Combo1C.listIndex(), c.selection);
    EXPECT_EQ(h.form.Text1C.text(), c.textAfter);
  }
}

}  // namespace
