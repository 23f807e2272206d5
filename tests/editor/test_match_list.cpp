// The find window's list of every match (すべて検索): its rows, how it follows
// updates, deletions, inserts, undo and the user's paging, that it is filled away
// from the window's thread, and the list of the records not saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/listeners/match_list.h"
#include "editor_harness.h"
#include "named_cases.h"

namespace {

using fixture::EditorHarness;
using Pages = std::vector<int32_t>;
using Rows = std::vector<std::string>;

constexpr int32_t kStinger = 2;  // the monster group's entry of STINGER

void findAll(EditorHarness& h, const char* text, int32_t fieldEntry) {
  ui::FindForm& w = h.form.findWindow;
  w.text.userEdit(text);
  w.field.userSelect(fieldEntry);
  ASSERT_TRUE(w.findAll.enabled());
  w.findAll.click();
}

Rows rowsOf(const ui::ListBox& list) {
  Rows rows;
  for (int32_t i = 0; i < list.count(); ++i) rows.emplace_back(list.entry(i));
  return rows;
}

const editor::MatchList& matchesOf(EditorHarness& h) {
  return h.editor->matches();
}

void updateMonster(EditorHarness& h, int32_t page, int32_t monster) {
  h.showPage(page);
  h.form.Combo1N.userSelect(monster);
  h.form.Command1.click();
}

struct RowCase {
  const char* name;
  const char* text;
  int32_t fieldEntry;
  Rows rows;
};

class MatchRows : public testing::TestWithParam<RowCase> {};

TEST_P(MatchRows, NamePageMonsterSkillAndTheFieldThatMatched) {
  EditorHarness h;
  h.start();
  findAll(h, GetParam().text, GetParam().fieldEntry);
  EXPECT_EQ(rowsOf(h.form.findWindow.results), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, MatchRows,
    testing::Values(
        RowCase{"MonsterNameInTheMonsterField",
                "森のハチ",
                1 + db::kMonsterLink,
                {"2  森のハチ(STINGER)  火の玉  モンスター名: STINGER",
                 "8  森のハチ(STINGER)  いやしの光  モンスター名: STINGER"}},
        RowCase{"SkillNameInAnyField",
                "いやしの光",
                0,
                {"3  ハムシ(leaf_worm)  いやしの光  使用スキル: lt_mend",
                 "6  青いモチモチ(BLUE_MOCHI)  いやしの光  使用スキル: LT_MEND",
                 "8  森のハチ(STINGER)  いやしの光  使用スキル: LT_MEND"}},
        RowCase{"ANumberField",
                "10000",
                1 + db::kDelay,
                {"2  森のハチ(STINGER)  火の玉  スキル再使用可能までの時間(ms単位): 10000"}},
        RowCase{"CodesWithoutNames", "NOBODY", 0, {"4  (NOBODY)    モンスター名: NOBODY"}},
        RowCase{"NoMatch", "まったくない", 0, {}}),
    testsupport::caseName);

TEST(MatchList, FollowsEveryEditAndThePageShown) {
  EditorHarness h;
  h.start();
  const ui::FindForm& w = h.form.findWindow;
  findAll(h, "STINGER", 1 + db::kMonsterLink);
  EXPECT_EQ(matchesOf(h).pages(), (Pages{2, 8}));

  struct Paging {
    int32_t page;
    const char* count;
    int32_t row;
  };
  for (const Paging& p :
       {Paging{2, "2 件中 1 件目", 0}, Paging{3, "2 件中 表示中のページ 3 は一致しません", -1},
        Paging{8, "2 件中 2 件目", 1}}) {
    h.showPage(p.page);
    EXPECT_EQ(w.count.caption(), p.count);
    EXPECT_EQ(w.results.listIndex(), p.row);
  }

  updateMonster(h, 5, kStinger);  // becomes a match
  EXPECT_EQ(matchesOf(h).pages(), (Pages{2, 5, 8}));
  EXPECT_EQ(w.count.caption(), "3 件中 2 件目");
  EXPECT_EQ(w.results.count(), 3);
  EXPECT_EQ(w.results.entry(1).substr(0, 3), "5  ");

  h.showPage(2);
  h.messages.answers = {ui::MessageResult::Yes};
  h.form.mnuEditDelete.click();  // the pages after it move up
  EXPECT_EQ(matchesOf(h).pages(), (Pages{4, 7}));
  EXPECT_EQ(w.results.entry(0).substr(0, 3), "4  ");
  h.form.mnuEditUndo.click();
  EXPECT_EQ(matchesOf(h).pages(), (Pages{2, 5, 8}));

  h.showPage(1);
  h.form.mnuEditInsert.click();  // BLUE_MOCHI's values after page 1: no match, moves the rest
  EXPECT_EQ(matchesOf(h).pages(), (Pages{3, 6, 9}));
  h.showPage(3);
  h.form.mnuEditInsert.click();  // STINGER's values after page 3: a match of its own
  EXPECT_EQ(matchesOf(h).pages(), (Pages{3, 4, 7, 10}));
  EXPECT_EQ(w.count.caption(), "4 件中 2 件目") << "the new record's page is shown";
  h.form.mnuEditUndo.click();
  EXPECT_EQ(matchesOf(h).pages(), (Pages{3, 6, 9}));

  updateMonster(h, 3, 1);  // no longer a match
  EXPECT_EQ(matchesOf(h).pages(), (Pages{6, 9}));
  EXPECT_EQ(w.results.count(), 2);

  // A row picked shows its page.
  h.form.findWindow.results.userSelect(1);
  EXPECT_EQ(h.form.Text0.text(), "9");
  EXPECT_EQ(h.form.Slider0.Value(), 9);
  EXPECT_EQ(w.count.caption(), "2 件中 2 件目");
  fixture::expectInvariants(h.form, h.table());

  // Another text is another search: the list goes until asked for again.
  h.form.findWindow.text.userEdit("STINGE");
  EXPECT_FALSE(matchesOf(h).active());
  EXPECT_EQ(w.results.count(), 0);
}

TEST(MatchList, IsFilledAwayFromTheWindowsThreadAndSearchesAgainAfterAChangeMeanwhile) {
  EditorHarness h;
  ui::ScriptedBackgroundWork work;
  h.background = &work;
  h.start();
  const ui::FindForm& w = h.form.findWindow;
  findAll(h, "STINGER", 1 + db::kMonsterLink);
  EXPECT_TRUE(matchesOf(h).filling());
  EXPECT_EQ(w.results.count(), 0);
  EXPECT_EQ(w.count.caption(), "すべてのレコードを検索しています…");
  ASSERT_EQ(work.pending(), 1u);

  updateMonster(h, 5, kStinger);  // while the copy is searched
  ASSERT_TRUE(work.finishNext());
  EXPECT_TRUE(matchesOf(h).filling()) << "the copy it searched is no longer the table";
  work.finishAll();
  EXPECT_FALSE(matchesOf(h).filling());
  EXPECT_EQ(matchesOf(h).pages(), (Pages{2, 5, 8}));
  EXPECT_EQ(w.count.caption(), "3 件中 2 件目");
}

TEST(MatchList, TheRecordsNotSavedAreListedUntilTheSave) {
  EditorHarness h;
  h.start();
  const ui::FindForm& w = h.form.findWindow;
  findAll(h, "", editor::kUnsavedEntryIndex);
  EXPECT_EQ(matchesOf(h).pages(), Pages{});

  fixture::enterRateAndUpdate(h, 1, "777");  // a record of exact codes: only the rate differs
  h.showPage(5);  // the header's link key: the window shows the first monster
  h.form.mnuEditInsert.click();
  EXPECT_EQ(matchesOf(h).pages(), (Pages{1, 6}));
  EXPECT_EQ(rowsOf(w.results), (Rows{"1  青いモチモチ(BLUE_MOCHI)  強打  スキル使用確立: 777",
                                     "6  青いモチモチ(BLUE_MOCHI)  強打  ファイルにないレコード"}));
  fixture::enterRateAndUpdate(h, 1, "1000");  // back to what the file holds
  EXPECT_EQ(matchesOf(h).pages(), (Pages{6}));

  fixture::enterRateAndUpdate(h, 2, "5");
  EXPECT_EQ(matchesOf(h).pages(), (Pages{2, 6}));
  h.form.MunFileSave.click();
  EXPECT_EQ(matchesOf(h).pages(), Pages{});
  EXPECT_EQ(w.results.count(), 0);
}

}  // namespace
