// The keyboard search of a list: the first entry at or after a row that starts
// with the typed text, letter case ignored, wrapping round; checked against a
// plain scan on lists of many sizes, and following every change of the entries.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "db/case_fold.h"
#include "ui/list_box.h"

namespace {

// What the search must answer: a scan from the row, then from the top.
int32_t scan(const std::vector<std::string>& entries, const std::string& prefix, int32_t from,
             bool wrap) {
  const std::string key = db::foldCase(prefix);
  const int32_t count = int32_t(entries.size());
  for (int32_t row = std::max(from, 0); row < count; ++row)
    if (db::foldCase(entries[size_t(row)]).starts_with(key)) return row;
  if (!wrap) return -1;
  for (int32_t row = 0; row < std::min(from, count); ++row)
    if (db::foldCase(entries[size_t(row)]).starts_with(key)) return row;
  return -1;
}

// Entries from a few pieces, so that many share a start: "Sl", "sl", "ＳＬ",
// "ス", "" and the like, in an order that is neither sorted nor grouped.
std::vector<std::string> entriesOf(int count) {
  const char* pieces[] = {"Sl", "im", "e", "SL", "ｓｌ", "ＳＬ", "ス", "ラ", "", "s", "Z"};
  std::vector<std::string> entries;
  uint32_t state = 12345;
  for (int i = 0; i < count; ++i) {
    std::string entry;
    for (int k = 0; k < 3; ++k) {
      state = state * 1103515245u + 12345u;
      entry += pieces[(state >> 16) % std::size(pieces)];
    }
    entries.push_back(entry);
  }
  return entries;
}

TEST(PrefixSearch, AnswersAsAScanWouldForEveryPrefixRowAndSize) {
  const char* prefixes[] = {"", "s", "S", "sl", "SlIm", "ｓ", "ＳＬ", "スラ", "z", "x", "slimE"};
  for (int count : {0, 1, 2, 3, 7, 64, 129, 300}) {
    SCOPED_TRACE(count);
    const std::vector<std::string> entries = entriesOf(count);
    ui::ListBox list("List");
    for (const std::string& entry : entries) list.addItem(entry);
    for (const char* prefix : prefixes)
      for (int32_t from = -1; from <= count + 1; ++from)
        for (bool wrap : {true, false})
          ASSERT_EQ(list.findPrefix(prefix, from, wrap), scan(entries, prefix, from, wrap))
              << "prefix " << prefix << " from " << from << " wrap " << wrap;
  }
}

// Entries made on demand, as the record list's rows are.
class Computed : public ui::EntrySource {
 public:
  explicit Computed(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  int32_t count() const override { return int32_t(texts_.size()); }
  void text(int32_t i, std::string& out) const override { out = texts_[size_t(i)]; }

 private:
  std::vector<std::string> texts_;
};

TEST(PrefixSearch, ComputedEntriesAndTheEntriesAroundThemAreSearchedToo) {
  ui::ListBox list("List1N");
  list.assignComputedEntries(std::make_unique<Computed>(
      std::vector<std::string>{"BLUE_MOCHI  28", "green_mochi  29", "LEAF_WORM  30"}));
  list.insertItem(0, "Link ID Name");  // before the computed run
  list.addItem("Blue_mochi2  31");     // after it
  EXPECT_EQ(list.findPrefix("blue_mochi", 2, true), 4);
  EXPECT_EQ(list.findPrefix("blue_mochi", 5, true), 1);
  EXPECT_EQ(list.findPrefix("leaf", 0, false), 3);
  EXPECT_EQ(list.findPrefix("link", 1, false), -1);
}

// The index built by one search follows additions, removals and replacements.
TEST(PrefixSearch, FollowsEveryChangeOfTheEntries) {
  ui::ListBox list("List");
  list.addItem("青いモチモチ");
  list.addItem("赤いモチモチ");
  EXPECT_EQ(list.findPrefix("赤", 0, true), 1);
  list.addItem("緑のモチモチ");
  EXPECT_EQ(list.findPrefix("緑", 1, true), 2);
  list.removeItem(0);
  EXPECT_EQ(list.findPrefix("青い", 0, true), -1);
  list.setEntry(0, "青いモチモチ");
  EXPECT_EQ(list.findPrefix("青い", 1, true), 0);
  list.insertItem(0, "Leaf_worm");
  EXPECT_EQ(list.findPrefix("l", 1, true), 0);
  list.clear();
  EXPECT_EQ(list.findPrefix("", 0, true), -1);
}

// Shared entries with the index of their keyboard search handed over pending, as
// the startup hands the reference lists theirs: the list's first search takes
// that index (asked for once, never built again by the list) and answers as a scan
// would; an index that could not be built leaves the list to build its own.
struct HandedIndex {
  std::vector<std::string> texts;
  std::shared_ptr<const db::StringList> entries;
  int builds = 0;
  bool fails = false;

  explicit HandedIndex(int count) : texts(entriesOf(count)) {
    db::StringList list;
    for (const std::string& text : texts) list.append(text);
    entries = std::make_shared<const db::StringList>(std::move(list));
  }
  // Built when first asked for, counting how often it is.
  ui::PendingPrefixIndex pending() {
    return std::async(std::launch::deferred,
                      [this]() -> std::shared_ptr<const ui::FoldedPrefixIndex> {
                        ++builds;
                        if (fails) return nullptr;
                        return std::make_shared<const ui::FoldedPrefixIndex>(
                            entries->size(), [this](int32_t i) { return entries->at(i); });
                      })
        .share();
  }
};

TEST(PrefixSearch, TakesTheIndexHandedWithSharedEntries) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the handed index failed" : "the handed index was built");
    HandedIndex handed(129);
    handed.fails = fails;
    ui::ListBox list("Combo1N");
    list.assignSharedEntries(handed.entries);
    list.takePrefixIndex(handed.pending());
    EXPECT_EQ(handed.builds, 0) << "nothing is built before the first search";
    for (const char* prefix : {"s", "ＳＬ", "スラ", "z", "x"})
      for (int32_t from : {0, 5, 64, 128})
        ASSERT_EQ(list.findPrefix(prefix, from, true), scan(handed.texts, prefix, from, true))
            << "prefix " << prefix << " from " << from;
    EXPECT_EQ(handed.builds, 1);
  }
}

// An edit of the list leaves the handed index behind: it indexes other entries.
TEST(PrefixSearch, AnEditDropsTheHandedIndex) {
  using Edit = void (*)(ui::ListBox&);
  const struct {
    const char* name;
    Edit edit;
  } cases[] = {
      {"added", [](ui::ListBox& list) { list.addItem("緑のモチモチ"); }},
      {"inserted", [](ui::ListBox& list) { list.insertItem(1, "緑のモチモチ"); }},
      {"set", [](ui::ListBox& list) { list.setEntry(0, "緑のモチモチ"); }},
      {"replaced", [](ui::ListBox& list) { list.replaceEntry(2, "緑のモチモチ"); }},
      {"removed", [](ui::ListBox& list) { list.removeItem(0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db::StringList column;
    for (const char* text : {"青いモチモチ", "赤いモチモチ", "黄色いモチモチ"}) column.append(text);
    auto entries = std::make_shared<const db::StringList>(std::move(column));
    // An index of the entries as handed, ready at once.
    std::promise<std::shared_ptr<const ui::FoldedPrefixIndex>> ready;
    ready.set_value(std::make_shared<const ui::FoldedPrefixIndex>(
        entries->size(), [&](int32_t i) { return entries->at(i); }));
    ui::ListBox list("Combo1N");
    list.assignSharedEntries(entries);
    list.takePrefixIndex(ready.get_future().share());
    c.edit(list);
    std::vector<std::string> now;
    for (int32_t i = 0; i < list.count(); ++i) now.emplace_back(list.entry(i));
    for (const char* prefix : {"緑", "青い", "黄色", "赤"})
      for (int32_t from : {0, 1, 2, 3})
        ASSERT_EQ(list.findPrefix(prefix, from, true), scan(now, prefix, from, true))
            << "prefix " << prefix << " from " << from;
  }
}

}  // namespace
