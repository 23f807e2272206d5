// The notification rules of the control contract: which operation raises Click or
// Change, and what it leaves selected. Handlers rely on exactly these.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "named_cases.h"
#include "ui/control.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

namespace {

using testsupport::PrintTo;

// One operation on a list with a known selection, and what it must leave. raisesClick can be a
// bool because an operation raises Click once at the most.
struct ListCase {
  const char* name;
  int32_t selectedBefore;
  std::function<void(ui::ListBox&)> operation;
  bool raisesClick;
  int32_t selectedAfter;
};

class ListRules : public testing::TestWithParam<ListCase> {};

// Entries: 0 "IDLE_ST", 1 "BERSERK_ST", 2 "idle_st", 3 "0".
TEST_P(ListRules, RaisesClickOnlyWhenTheSelectionChangesByASelection) {
  const ListCase& c = GetParam();
  ui::ListBox list("List1A");
  for (const char* entry : {"IDLE_ST", "BERSERK_ST", "idle_st", "0"}) list.addItem(entry);
  // Done before the counter is connected, so the Click of this first selection is not counted.
  list.setListIndex(c.selectedBefore);
  int clicks = 0;
  list.Click.connect([&clicks] { ++clicks; });
  c.operation(list);
  EXPECT_EQ(clicks, c.raisesClick ? 1 : 0);
  EXPECT_EQ(list.listIndex(), c.selectedAfter);
}

// The entries are 0 to 3, so index 4 selects nothing: coming from 1 that is a change and clicks,
// while -5 with nothing selected changes nothing and stays quiet. Setting the text "Idle_St" with
// entry 2 selected moves to entry 0 and clicks, although entry 2 is equal as well. Inserting at 0
// moves the selection from 1 to 2 without a Click, as it is still the same entry.
INSTANTIATE_TEST_SUITE_P(
    Operations, ListRules,
    testing::Values(
        ListCase{"SelectTheSelectedEntry", 1, [](auto& l) { l.setListIndex(1); }, false, 1},
        ListCase{"SelectAnotherEntry", 1, [](auto& l) { l.setListIndex(2); }, true, 2},
        ListCase{"SelectNothing", 1, [](auto& l) { l.setListIndex(-1); }, true, -1},
        ListCase{"SelectNothingAgain", -1, [](auto& l) { l.setListIndex(-1); }, false, -1},
        ListCase{"SelectPastTheEnd", 1, [](auto& l) { l.setListIndex(4); }, true, -1},
        ListCase{"SelectBelowMinusOne", -1, [](auto& l) { l.setListIndex(-5); }, false, -1},
        ListCase{"UserPick", 0, [](auto& l) { l.userSelect(3); }, true, 3},
        ListCase{"UserPickOfTheSelected", 3, [](auto& l) { l.userSelect(3); }, false, 3},
        // Rule 2: the first equal entry, letter case ignored, or nothing.
        ListCase{"TextIgnoresCase", -1, [](auto& l) { l.setText("berserk_st"); }, true, 1},
        ListCase{"TextSelectsTheFirstEqual", 2, [](auto& l) { l.setText("Idle_St"); }, true, 0},
        ListCase{"TextOfTheSelected", 1, [](auto& l) { l.setText("BERSERK_ST"); }, false, 1},
        ListCase{"TextWithoutEntry", 1, [](auto& l) { l.setText("DEAD_ST"); }, true, -1},
        ListCase{"TextWithoutEntryNothingSelected", -1, [](auto& l) { l.setText("x"); }, false, -1},
        ListCase{"TextMustMatchWhole", -1, [](auto& l) { l.setText("IDLE"); }, false, -1},
        // Entry operations raise nothing, even where they move or drop the selection.
        ListCase{"Append", 1, [](auto& l) { l.addItem("DEAD_ST"); }, false, 1},
        ListCase{"InsertBefore", 1, [](auto& l) { l.insertItem(0, "X"); }, false, 2},
        ListCase{"InsertAfter", 1, [](auto& l) { l.insertItem(2, "X"); }, false, 1},
        ListCase{"RemoveTheSelected", 1, [](auto& l) { l.removeItem(1); }, false, -1},
        ListCase{"RemoveBefore", 1, [](auto& l) { l.removeItem(0); }, false, 0},
        ListCase{"SetTheSelectedEntry", 1, [](auto& l) { l.setEntry(1, "X"); }, false, 1},
        ListCase{"SetOnePastTheEnd", 1, [](auto& l) { l.setEntry(4, "X"); }, false, 1},
        ListCase{"Clear", 1, [](auto& l) { l.clear(); }, false, -1},
        ListCase{"AssignEntries", 1, [](auto& l) { l.assignEntries(db::StringList()); }, false,
                 -1}),
    testsupport::caseName);

TEST(ListRules, NothingSelectedReadsAsTheEmptyText) {
  ui::ListBox list("List1B");
  list.addItem("WP_STRIKE");
  EXPECT_EQ(list.text(), "");
  // Both indexes lie outside the one entry, and reading there gives the empty text instead of
  // failing.
  EXPECT_EQ(list.entry(-1), "");
  EXPECT_EQ(list.entry(1), "");
  list.setListIndex(0);
  EXPECT_EQ(list.text(), "WP_STRIKE");
}

// Rule 3: setting entry i where i is the count appends.
TEST(ListRules, SettingOnePastTheLastEntryAppends) {
  ui::ListBox list("Combo1A");
  // At each turn i is the count, so three calls on an empty list build three entries.
  for (int32_t i = 0; i < 3; ++i) list.setEntry(i, "row" + std::to_string(i));
  // The count is 3, so 5 is more than one past the end and leaves the list as it is.
  list.setEntry(5, "ignored");
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.entry(2), "row2");
  list.setEntry(1, "new");
  EXPECT_EQ(list.entry(1), "new");
  EXPECT_EQ(list.count(), 3);
}

// The folded index behind findExact follows every change of the entries.
TEST(ListRules, FindExactFollowsEntryChanges) {
  ui::ListBox list("List1N2");
  for (const char* entry : {"BLUE_MOCHI", "STINGER", "blue_mochi"}) list.addItem(entry);
  EXPECT_EQ(list.findExact("Blue_mochi"), 0);
  list.addItem("LEAF_WORM");  // after the index was built
  EXPECT_EQ(list.findExact("leaf_worm"), 3);
  list.addItem("Stinger");  // a later equal entry does not win
  EXPECT_EQ(list.findExact("STINGER"), 1);
  list.removeItem(0);
  EXPECT_EQ(list.findExact("BLUE_MOCHI"), 1);  // the lower-case one, moved up
  list.insertItem(0, "WORKER_ANT");
  EXPECT_EQ(list.findExact("worker_ant"), 0);
  EXPECT_EQ(list.findExact("stinger"), 1);
  list.setEntry(1, "RED_MOCHI");  // [WORKER_ANT, RED_MOCHI, blue_mochi, LEAF_WORM, Stinger]
  EXPECT_EQ(list.findExact("stinger"), 4);
  EXPECT_EQ(list.findExact("red_mochi"), 1);
  list.clear();
  EXPECT_EQ(list.findExact("red_mochi"), -1);
}

TEST(ListRules, FindExactFoldsFullWidthLetters) {
  ui::ListBox list("List1B");
  list.addItem("ＮＰＣ＿ＡＢＣ");
  list.addItem("青いモチモチ");
  EXPECT_EQ(list.findExact("ｎｐｃ＿ａｂｃ"), 0);
  EXPECT_EQ(list.findExact("青いモチモチ"), 1);
  EXPECT_EQ(list.findExact("ぽりん"), -1);  // kana are not letter case
}

// One operation on a box with a given text and read-only state; after is the text it must hold
// whether or not Change was raised.
struct TextCase {
  const char* name;
  const char* before;
  bool readOnly;
  std::function<void(ui::TextBox&)> operation;
  bool raisesChange;
  const char* after;
};

class TextRules : public testing::TestWithParam<TextCase> {};

TEST_P(TextRules, RaisesChangeOnlyWhenTheTextChanges) {
  const TextCase& c = GetParam();
  ui::TextBox box("Text1P");
  // The box is prepared before the counter is connected, so that only the operation's own Change
  // counts.
  box.setText(c.before);
  box.setReadOnly(c.readOnly);
  int changes = 0;
  box.Change.connect([&changes] { ++changes; });
  c.operation(box);
  EXPECT_EQ(changes, c.raisesChange ? 1 : 0);
  EXPECT_EQ(box.text(), c.after);
}

// userEdit stands for typing and setText for code: read-only stops the first and not the second,
// and a maximum length of 2 still lets code set "12345". Setting the text the box already has
// raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Operations, TextRules,
    testing::Values(
        TextCase{"SetAnotherText", "1", false, [](auto& b) { b.setText("2"); }, true, "2"},
        TextCase{"SetTheSameText", "1", false, [](auto& b) { b.setText("1"); }, false, "1"},
        TextCase{"SetTheEmptyText", "1", false, [](auto& b) { b.setText(""); }, true, ""},
        TextCase{"UserTyping", "1", false, [](auto& b) { b.userEdit("12"); }, true, "12"},
        TextCase{"ReadOnlyStopsTheUser", "5", true, [](auto& b) { b.userEdit("6"); }, false, "5"},
        TextCase{"ReadOnlyDoesNotStopCode", "5", true, [](auto& b) { b.setText("6"); }, true, "6"},
        TextCase{"CodeMayPassTheMaximumLength", "", false,
                 [](auto& b) {
                   b.setMaxLength(2);
                   b.setText("12345");
                 },
                 true, "12345"}),
    testsupport::caseName);

// Rule 5: a handler that sets its own control's selection runs the nested
// notification to its end before it goes on (the rule of Combo1ID).
TEST(Reentrance, NestedClickRunsToItsEndFirst) {
  ui::ListBox list("Combo1ID");
  for (const char* id : {"ID", "1002", "1004"}) list.addItem(id);
  std::vector<std::string> log;
  list.Click.connect([&] {
    log.push_back("enter " + std::to_string(list.listIndex()));
    // Selecting 0 enters with 0 and selects 1, which runs this handler again from inside. The
    // inner run sees 1, corrects nothing and leaves; the outer one then goes on and reads 1 too,
    // so both leave with 1. The condition is false on the inner run, which ends the recursion.
    if (list.listIndex() <= 0) list.setListIndex(1);
    log.push_back("leave " + std::to_string(list.listIndex()));
  });
  list.setListIndex(0);
  EXPECT_EQ(log, (std::vector<std::string>{"enter 0", "enter 1", "leave 1", "leave 1"}));
  log.clear();
  list.setListIndex(1);  // the selection it has: nothing
  EXPECT_TRUE(log.empty());
}

TEST(Reentrance, ChangeHandlerCorrectingItsOwnText) {
  ui::TextBox box("Text0");
  std::vector<std::string> seen;
  box.Change.connect([&] {
    seen.push_back(box.text());
    // The nested Change comes with "1", which needs no correction, so the handler runs twice and
    // stops.
    if (box.text() == "0") box.setText("1");
  });
  box.userEdit("0");
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(box.text(), "1");
}

// A box's typing rule applies to what the user types, never to code's texts; the
// box raises Change for the text it took, and when that is the text it already
// holds, the view is told all the same, as it still shows what was typed.
TEST(TypingRule, TakesTypedTextsOnly) {
  struct Case {
    const char* name;
    std::function<void(ui::TextBox&)> act;
    const char* text;
    int changes;
    int viewTold;
  };
  const Case cases[] = {
      {"typed, ruled", [](ui::TextBox& b) { b.userEdit("ab"); }, "AB", 1, 1},
      {"typed, ruled into the held text", [](ui::TextBox& b) { b.userEdit("x"); }, "X", 0, 1},
      {"typed as the rule has it", [](ui::TextBox& b) { b.userEdit("CD"); }, "CD", 1, 1},
      {"typed, the held text", [](ui::TextBox& b) { b.userEdit("X"); }, "X", 0, 0},
      {"set by code", [](ui::TextBox& b) { b.setText("ef"); }, "ef", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::TextBox box("Text0");
    box.setText("X");
    box.setTypingRule([](std::string_view typed) {
      std::string upper(typed);
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return upper;
    });
    int changes = 0, viewTold = 0;
    box.Change.connect([&] { ++changes; });
    box.setObserver([&](ui::Property p) { viewTold += p == ui::Property::Text; });
    c.act(box);
    EXPECT_EQ(box.text(), c.text);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(viewTold, c.viewTold);
  }
}

// A command is clicked by the user only while enabled; a menu entry's shortcut is the same.
TEST(Commands, DisabledClickDoesNothing) {
  ui::MenuEntry save("MunFileSave");
  ui::PushButton button("Command3");
  int clicks = 0;
  // Both commands count into the same variable, so the totals below cover the two together.
  save.Click.connect([&clicks] { ++clicks; });
  button.Click.connect([&clicks] { ++clicks; });
  save.setEnabled(false);
  button.setEnabled(false);
  save.click();
  button.click();
  EXPECT_EQ(clicks, 0);
  // Enabled again, each click counts once: the total is 2, not 4, since the clicks made while
  // disabled are lost and not kept for later.
  save.setEnabled(true);
  button.setEnabled(true);
  save.click();
  button.click();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
