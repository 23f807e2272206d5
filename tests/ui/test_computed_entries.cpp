// A list whose entries are computed when read behaves exactly like a list that
// holds the same entries, through every entry operation of the contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "named_cases.h"
#include "ui/list_box.h"

namespace {

using testsupport::PrintTo;

// These tests hold a list box that computes its entries from a source to the behaviour of one that
// stores them. The parameterized test applies the same steps to both kinds of list and compares
// entries, selection, text, lookups and Click counts before and after. A second group changes the
// rows behind a source, then tells the list which entry came or went, and checks selection, marks,
// lookups and what the observer heard. The remaining tests cover a folded index made outside the
// list, and marks that move with their entries. Numbered is the fixed source, whose texts follow
// from the index alone.
class Numbered : public ui::EntrySource {
 public:
  explicit Numbered(int32_t count) : count_(count) {}
  int32_t count() const override { return count_; }
  void text(int32_t i, std::string& out) const override { out = "Row" + std::to_string(i); }

 private:
  int32_t count_;
};

constexpr int32_t kRows = 6;

// The steps run twice, once on each list, so they must depend on nothing but the list they are
// given. The name becomes part of the gtest name and has to be letters, digits or underscores.
struct Steps {
  const char* name;
  std::function<void(ui::ListBox&)> apply;
};

class ComputedEntries : public testing::TestWithParam<Steps> {};

// The lookups mix letter case, texts that some cases insert, and texts that may be absent. An
// ASSERT failure here leaves only this helper, and the calling test goes on.
void expectSameList(const ui::ListBox& computed, const ui::ListBox& held) {
  ASSERT_EQ(computed.count(), held.count());
  // Runs from -1 to the count inclusive, so the reads just outside both ends are compared too.
  for (int32_t i = -1; i <= held.count(); ++i) EXPECT_EQ(computed.entry(i), held.entry(i)) << i;
  EXPECT_EQ(computed.listIndex(), held.listIndex());
  EXPECT_EQ(computed.text(), held.text());
  for (const char* text : {"row0", "ROW3", "Row5", "Link ID Name", "new", "Row6", ""})
    EXPECT_EQ(computed.findExact(text), held.findExact(text)) << text;
}

TEST_P(ComputedEntries, ActLikeHeldEntries) {
  ui::ListBox computed("computed"), held("held");
  computed.assignComputedEntries(std::make_unique<Numbered>(kRows));
  db::StringList rows;
  for (int32_t i = 0; i < kRows; ++i) rows.append("Row" + std::to_string(i));
  held.assignEntries(std::move(rows));
  int computedClicks = 0, heldClicks = 0;
  computed.Click.connect([&] { ++computedClicks; });
  held.Click.connect([&] { ++heldClicks; });
  // Comparing before the steps shows that both lists start equal, and its lookups mean the steps
  // act on lists that have already been searched.
  expectSameList(computed, held);

  GetParam().apply(computed);
  GetParam().apply(held);
  expectSameList(computed, held);
  EXPECT_EQ(computedClicks, heldClicks);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, ComputedEntries,
    testing::Values(Steps{"Row0Replaced",
                          [](ui::ListBox& l) {
                            // The selection sits on Row1: removing entry 0 moves it to 0, and the
                            // insertion moves it back to 1.
                            l.setListIndex(1);
                            l.removeItem(0);
                            l.insertItem(0, "Link ID Name");
                          }},
                    Steps{"AddedAtTheEnd",
                          [](ui::ListBox& l) {
                            l.findExact("x");  // the folded index follows the added entry
                            l.addItem("new");
                            // The count is 7 here, so setting entry 7 is one past the end and
                            // appends.
                            l.setEntry(l.count(), "newer");
                            l.setListIndex(l.count() - 1);
                          }},
                    Steps{"InsertedInsideTheRun",
                          [](ui::ListBox& l) {
                            l.setListIndex(4);
                            // Row4 is selected at 4; the new entry lands between Row2 and Row3,
                            // and the selection moves to 5 with Row4.
                            l.insertItem(3, "new");
                          }},
                    Steps{"InsertedAfterTheRun",
                          [](ui::ListBox& l) {
                            l.addItem("a");
                            // Entry 6 is "a" by now, so "new" goes between Row5 and "a", right
                            // where the computed rows end.
                            l.insertItem(kRows, "new");
                            l.insertItem(l.count(), "z");
                          }},
                    Steps{"RemovedInsideTheRun",
                          [](ui::ListBox& l) {
                            l.setListIndex(2);
                            // Removes the selected entry, which leaves nothing selected.
                            l.removeItem(2);
                            // Row3 has moved up to 2, so this takes Row4 and leaves Row0, Row1,
                            // Row3 and Row5.
                            l.removeItem(3);
                          }},
                    Steps{"LastOfTheRunRemoved",
                          [](ui::ListBox& l) {
                            l.addItem("after");
                            // Selects "after", the added entry behind the six rows; the two
                            // removals below bring its index from 6 to 5 and then to 4.
                            l.setListIndex(kRows);
                            l.removeItem(kRows - 1);
                            l.removeItem(0);
                          }},
                    Steps{"EveryRowRemovedFromTheFront",
                          [](ui::ListBox& l) {
                            // The index stays 0 because the remaining rows move up after each
                            // removal; i only counts them.
                            for (int32_t i = 0; i < kRows; ++i) l.removeItem(0);
                            l.addItem("only");
                          }},
                    Steps{"SetInsideBeforeAndAfterTheRun",
                          [](ui::ListBox& l) {
                            l.insertItem(0, "head");
                            l.addItem("tail");
                            l.setEntry(0, "Head");
                            // With "head" in front, entry 3 is Row2, so a computed row in the
                            // middle is replaced by a text of its own.
                            l.setEntry(3, "new");
                            l.setEntry(l.count() - 1, "Tail");
                          }},
                    Steps{"OutsideIndexesChangeNothing",
                          [](ui::ListBox& l) {
                            l.removeItem(-1);
                            l.removeItem(kRows);
                            // Inserting at kRows would still append; one further is outside.
                            l.insertItem(kRows + 1, "x");
                            l.setEntry(-1, "x");
                            // An index past the end selects nothing, and nothing was selected
                            // before, so no Click is due.
                            l.setListIndex(kRows);
                          }},
                    Steps{"Cleared",
                          [](ui::ListBox& l) {
                            l.setListIndex(2);
                            l.clear();
                            // The same text as a former row, now at 0: a lookup that still
                            // answered 3 would come from the cleared entries.
                            l.addItem("Row3");
                          }}),
    testsupport::caseName);

}  // namespace

namespace {

// Entries handed over with an index built aside (on a reading thread) find the same
// entries as a list that builds its own, duplicates and letter case included.
TEST(IndexBuiltAside, FindsAsTheListsOwn) {
  db::StringList entries;
  for (const char* text :
       {"BLUE_MOCHI", "blue_mochi", "Stinger", "青いモチモチ", "", "STINGER", "x"})
    entries.append(text);
  ui::ListBox own("own"), aside("aside");
  own.assignEntries(entries);
  // The index must be made from the same entries in the same order, since a lookup answers with
  // their positions.
  aside.assignEntries(entries, db::foldedIndexOf(entries));
  for (const char* text : {"blue_mochi", "STINGER", "stinger", "青いモチモチ", "", "X", "none"})
    EXPECT_EQ(aside.findExact(text), own.findExact(text)) << text;
  // Entries 0 and 1 are equal once folded, and the first one wins; likewise "stinger" gives 2 and
  // not 5.
  EXPECT_EQ(aside.findExact("Blue_mochi"), 0);
  EXPECT_EQ(aside.findExact("stinger"), 2);
  // The index goes with the entries it was made for.
  aside.addItem("new");
  // Seven entries were handed over, so the added one is number 7, and the index built aside has to
  // take it in.
  EXPECT_EQ(aside.findExact("NEW"), 7);
  aside.assignEntries(db::StringList(), db::foldedIndexOf(db::StringList()));
  EXPECT_EQ(aside.findExact("blue_mochi"), -1);
}

}  // namespace

namespace {

// Entries computed from rows kept elsewhere, which change under the list.
class Rows : public ui::EntrySource {
 public:
  explicit Rows(const std::vector<std::string>& rows) : rows_(rows) {}
  int32_t count() const override { return static_cast<int32_t>(rows_.size()); }
  void text(int32_t i, std::string& out) const override { out = rows_[static_cast<size_t>(i)]; }

 private:
  const std::vector<std::string>& rows_;
};

// Numbers of the entries that carry a mark, ascending; an empty mark counts as none.
std::vector<int32_t> markedEntries(const ui::ListBox& list) {
  std::vector<int32_t> marked;
  for (int32_t i = 0; i < list.count(); ++i)
    if (!list.entryMark(i).empty()) marked.push_back(i);
  return marked;
}

// A row taken out of the source, or put back, is followed without holding the
// entries: as removeItem and insertItem on a list holding the same entries, the
// selection and the marks moving with their entries; the view hears only that entry.
TEST(ComputedEntriesOfAChangingSource, FollowRemovalsAndInsertionsAsHeldEntries) {
  struct Case {
    const char* name;
    bool insert;
    // The number is the same in the source and in the list, because the held header stands in for
    // source row 0.
    int32_t entry;
    int32_t selectedAfter;
    std::vector<int32_t> markedAfter;  // marks were on entries 2 and 4
  };
  const Case cases[] = {
      {"remove before the selection and a mark", false, 1, 2, {1, 3}},
      {"remove the selected entry", false, 3, -1, {2, 3}},
      {"remove a marked entry", false, 4, 3, {2}},
      {"remove the last entry", false, 5, 3, {2, 4}},
      {"insert at the head of the run", true, 1, 4, {3, 5}},
      {"insert at the selection", true, 3, 4, {2, 5}},
      {"insert after the last entry", true, 6, 3, {2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows{"R0", "R1", "R2", "R3", "R4", "R5"};
    ui::ListBox computed("computed"), held("held");
    computed.assignComputedEntries(std::make_unique<Rows>(rows));
    // Row 0 held by the list itself, as the record list's header row.
    computed.removeItem(0);
    // The source still has its own R0, but the list no longer reads it; entries from 1 on are
    // computed from the rows of the same number.
    computed.insertItem(0, "head");
    computed.setListIndex(3);
    computed.setEntryMark(2, "m");
    computed.setEntryMark(4, "m");
    std::vector<ui::Property> told;
    // Attached after the setup, so told holds only what the insertion or removal below reports.
    computed.setObserver([&](ui::Property p) { told.push_back(p); });

    if (c.insert) {
      // The source changes first and the list is told afterwards, with the number the new row now
      // has. For entry 6 of six rows this inserts at the end.
      rows.insert(rows.begin() + c.entry, "new");
      ASSERT_TRUE(computed.computedEntryInserted(c.entry));
    } else {
      rows.erase(rows.begin() + c.entry);
      // The number is the one the row had before it was erased.
      ASSERT_TRUE(computed.computedEntryRemoved(c.entry));
    }
    EXPECT_EQ(told, std::vector<ui::Property>{c.insert ? ui::Property::EntryInserted
                                                       : ui::Property::EntryRemoved});
    EXPECT_EQ(computed.changedEntry(), c.entry);

    std::vector<std::string> expected = rows;
    expected[0] = "head";
    ASSERT_EQ(computed.count(), static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < computed.count(); ++i)
      EXPECT_EQ(computed.entry(i), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(computed.listIndex(), c.selectedAfter);
    EXPECT_EQ(markedEntries(computed), c.markedAfter);
    // The folded index follows the entries.
    const auto r5 = std::find(expected.begin(), expected.end(), "R5");
    // R5 moves with the change: inserting at 1 puts it at 6, and removing entry 5 takes it away,
    // so the lookup gives -1.
    EXPECT_EQ(computed.findExact("r5"),
              r5 == expected.end() ? -1 : static_cast<int32_t>(r5 - expected.begin()));
    // The held row 0 is outside the run: the caller removes it as an entry.
    EXPECT_FALSE(computed.computedEntryRemoved(0));
    EXPECT_FALSE(computed.computedEntryInserted(-1));
  }
}

TEST(EntryMarks, StayWithTheirEntriesAndGoWithARebuild) {
  ui::ListBox list("list");
  for (const char* text : {"a", "b", "c", "d"}) list.addItem(text);
  std::vector<ui::Property> told;
  list.setObserver([&](ui::Property p) { told.push_back(p); });
  list.setEntryMark(1, "unsaved");
  list.setEntryMark(1, "unsaved");  // the same mark: nothing to tell
  list.setEntryMark(3, "unsaved");
  list.setEntryMark(9, "outside");
  // Four calls but two notices: the repeated mark and the one on entry 9, outside the list, tell
  // nothing.
  EXPECT_EQ(told, (std::vector<ui::Property>{ui::Property::EntryMark, ui::Property::EntryMark}));
  EXPECT_EQ(list.entryMark(1), "unsaved");
  EXPECT_EQ(list.text(), "");
  EXPECT_EQ(list.entry(1), "b") << "the mark is not the entry's text";
  list.insertItem(0, "z");
  // The marks on "b" and "d" move from 1 and 3 to 2 and 4.
  EXPECT_EQ(markedEntries(list), (std::vector<int32_t>{2, 4}));
  list.removeItem(2);
  // Removing "b" takes its mark along, and "d" moves from 4 to 3 with its own.
  EXPECT_EQ(markedEntries(list), (std::vector<int32_t>{3}));
  // Another kind of mark replaces the one there, and each moves with its entry.
  told.clear();
  list.setEntryMark(1, "other");
  list.setEntryMark(1, "other");  // the same: nothing to tell
  EXPECT_EQ(told, std::vector<ui::Property>{ui::Property::EntryMark});
  list.insertItem(0, "y");
  EXPECT_EQ(list.entryMark(2), "other");
  EXPECT_EQ(list.entryMark(4), "unsaved");
  list.removeItem(0);
  // An empty mark clears the one there; "a" is at 1 and "d" at 3 after the removal, the last two
  // marked entries.
  list.setEntryMark(1, "");
  list.setEntryMark(3, "");
  EXPECT_FALSE(list.hasEntryMarks());
  list.setEntryMark(0, "unsaved");
  list.assignEntries(db::StringList());
  EXPECT_FALSE(list.hasEntryMarks());
}

// Many marks at once are told once, and only when one of them changed.
TEST(EntryMarks, ManyAtOnceAreToldOnce) {
  ui::ListBox list("list");
  for (const char* text : {"a", "b", "c", "d"}) list.addItem(text);
  list.setEntryMark(2, "unsaved");
  std::vector<ui::Property> told;
  list.setObserver([&](ui::Property p) { told.push_back(p); });
  // Each pair is an entry number and whether it is to carry the mark. Entry 2 loses its mark, 0
  // and 3 gain one, and 7 is outside the list and has no effect.
  list.setEntryMarks({{0, true}, {2, false}, {3, true}, {7, true}}, "unsaved");
  EXPECT_EQ(told, (std::vector<ui::Property>{ui::Property::EntryMarks}));
  EXPECT_EQ(markedEntries(list), (std::vector<int32_t>{0, 3}));
  // Entry 0 already has this mark and entry 1 has none, so the observer is not called again.
  list.setEntryMarks({{0, true}, {1, false}}, "unsaved");  // nothing changes
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
