// A list whose entries are computed when read behaves exactly like a list that
// holds the same entries, through every entry operation of the contract.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "named_cases.h"
#include "ui/list_box.h"

namespace {

using testsupport::PrintTo;

class Numbered : public ui::EntrySource {
 public:
  explicit Numbered(int32_t count) : count_(count) {}
  int32_t count() const override { return count_; }
  void text(int32_t i, std::string& out) const override { out = "Row" + std::to_string(i); }

 private:
  int32_t count_;
};

constexpr int32_t kRows = 6;

struct Steps {
  const char* name;
  std::function<void(ui::ListBox&)> apply;
};

class ComputedEntries : public testing::TestWithParam<Steps> {};

void expectSameList(const ui::ListBox& computed, const ui::ListBox& held) {
  ASSERT_EQ(computed.count(), held.count());
  for (int32_t i = -1; i <= held.count(); ++i) EXPECT_EQ(computed.entry(i), held.entry(i)) << i;
  EXPECT_EQ(computed.listIndex(), held.listIndex());
  EXPECT_EQ(computed.text(), held.text());
  for (const char* text : {"row0", "ROW3", "Row5", "Link ID Name", "new", "Row6", ""})
    EXPECT_EQ(computed.findExact(text), held.findExact(text)) << text;
}

TEST_P(ComputedEntries, ActLikeHeldEntries) {
  ui::ListBox computed("computed"), held("held");
  computed.assignComputedEntries(std::make_unique<Numbered>(kRows));
  ui::StringList rows;
  for (int32_t i = 0; i < kRows; ++i) rows.append("Row" + std::to_string(i));
  held.assignEntries(std::move(rows));
  int computedClicks = 0, heldClicks = 0;
  computed.Click.connect([&] { ++computedClicks; });
  held.Click.connect([&] { ++heldClicks; });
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
                            l.setListIndex(1);
                            l.removeItem(0);
                            l.insertItem(0, "Link ID Name");
                          }},
                    Steps{"AddedAtTheEnd",
                          [](ui::ListBox& l) {
                            l.findExact("x");  // the folded index follows the added entry
                            l.addItem("new");
                            l.setEntry(l.count(), "newer");
                            l.setListIndex(l.count() - 1);
                          }},
                    Steps{"InsertedInsideTheRun",
                          [](ui::ListBox& l) {
                            l.setListIndex(4);
                            l.insertItem(3, "new");
                          }},
                    Steps{"InsertedAfterTheRun",
                          [](ui::ListBox& l) {
                            l.addItem("a");
                            l.insertItem(kRows, "new");
                            l.insertItem(l.count(), "z");
                          }},
                    Steps{"RemovedInsideTheRun",
                          [](ui::ListBox& l) {
                            l.setListIndex(2);
                            l.removeItem(2);
                            l.removeItem(3);
                          }},
                    Steps{"LastOfTheRunRemoved",
                          [](ui::ListBox& l) {
                            l.addItem("after");
                            l.setListIndex(kRows);
                            l.removeItem(kRows - 1);
                            l.removeItem(0);
                          }},
                    Steps{"EveryRowRemovedFromTheFront",
                          [](ui::ListBox& l) {
                            for (int32_t i = 0; i < kRows; ++i) l.removeItem(0);
                            l.addItem("only");
                          }},
                    Steps{"SetInsideBeforeAndAfterTheRun",
                          [](ui::ListBox& l) {
                            l.insertItem(0, "head");
                            l.addItem("tail");
                            l.setEntry(0, "Head");
                            l.setEntry(3, "new");
                            l.setEntry(l.count() - 1, "Tail");
                          }},
                    Steps{"OutsideIndexesChangeNothing",
                          [](ui::ListBox& l) {
                            l.removeItem(-1);
                            l.removeItem(kRows);
                            l.insertItem(kRows + 1, "x");
                            l.setEntry(-1, "x");
                            l.setListIndex(kRows);
                          }},
                    Steps{"Cleared",
                          [](ui::ListBox& l) {
                            l.setListIndex(2);
                            l.clear();
                            l.addItem("Row3");
                          }}),
    testsupport::caseName);

}  // namespace

namespace {

// Entries handed over with an index built aside (on a reading thread) find the same
// entries as a list that builds its own, duplicates and letter case included.
TEST(IndexBuiltAside, FindsAsTheListsOwn) {
  ui::StringList entries;
  for (const char* text :
       {"BLUE_SLIME", "blue_slime", "Stinger", "青いスライム", "", "STINGER", "x"})
    entries.append(text);
  ui::ListBox own("own"), aside("aside");
  own.assignEntries(entries);
  aside.assignEntries(entries, ui::foldedIndexOf(entries));
  for (const char* text : {"blue_slime", "STINGER", "stinger", "青いスライム", "", "X", "none"})
    EXPECT_EQ(aside.findExact(text), own.findExact(text)) << text;
  EXPECT_EQ(aside.findExact("Blue_slime"), 0);
  EXPECT_EQ(aside.findExact("stinger"), 2);
  // The index goes with the entries it was made for.
  aside.addItem("new");
  EXPECT_EQ(aside.findExact("NEW"), 7);
  aside.assignEntries(ui::StringList(), ui::foldedIndexOf(ui::StringList()));
  EXPECT_EQ(aside.findExact("blue_slime"), -1);
}

}  // namespace
