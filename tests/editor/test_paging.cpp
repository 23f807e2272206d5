// Paging through a database of 100 records (the header and pages 1 to 99).
#include <gtest/gtest.h>

#include <functional>

#include "editor/skill_editor.h"
#include "editor_harness.h"
#include "named_cases.h"

namespace {

using testsupport::PrintTo;

fixture::Records hundredRecords() {
  fixture::Records records{fixture::standardHeader()};
  for (int r = 2; r <= 100; ++r)
    records.push_back({r % 2 ? "BLUE_MOCHI" : "STINGER", "IDLE_ST", "WP_STRIKE",
                       std::to_string(r % 11), std::to_string(r), "0", "0", "0", "IF_HP",
                       "rec" + std::to_string(r)});
  return records;
}

class Paging : public testing::Test {
 protected:
  void SetUp() override {
    fixture::writeItemFile(h.databaseFile(), hundredRecords());
    h.start();
  }
  // The page shown: Text0, Slider0, the selected row and the preview line agree on it.
  void expectPage(int32_t page) {
    EXPECT_EQ(h.form.Text0.text(), std::to_string(page));
    EXPECT_EQ(h.form.Slider0.Value(), page);
    EXPECT_EQ(h.form.Text1F.text(), "rec" + std::to_string(page + 1));
    fixture::expectInvariants(h.form, h.table());
  }
  fixture::EditorHarness h;
};

TEST_F(Paging, StateAfterStartup) {
  EXPECT_EQ(h.table().recordCount(), 100);
  EXPECT_EQ(h.form.Slider0.Max(), 99);
  expectPage(1);
  EXPECT_EQ(h.form.List1N.count(), 100);
  EXPECT_EQ(h.form.List1N.entry(0), "Link ID Name");
  EXPECT_EQ(h.form.List1N.entry(1), "STINGER  WP_STRIKE");
  EXPECT_EQ(h.form.List1N.entry(2), "BLUE_MOCHI  WP_STRIKE");
  EXPECT_EQ(h.form.Combo1N.entry(0), "モンスター名");
  EXPECT_EQ(h.form.Combo1N.entry(1), "青いモチモチ");
  EXPECT_EQ(h.form.Combo1ID.entry(0), "monsterId");
  EXPECT_EQ(h.form.List1N2.entry(0), "monsterLink");
  EXPECT_FALSE(h.form.MunFileSave.enabled());
  EXPECT_FALSE(h.form.Command3.enabled());
  EXPECT_TRUE(h.form.mnuRenw.enabled());
  EXPECT_FALSE(h.form.mnuRenw.Click.connected());
  EXPECT_EQ(h.form.Text0.maxLength(), 5);
}

struct PagingCase {
  const char* name;
  int32_t from;
  std::function<void(ui::FrSkillNPC&)> act;
  int32_t page;
};

class PagingMoves : public Paging, public testing::WithParamInterface<PagingCase> {};

TEST_P(PagingMoves, ShowTheCorrectedPage) {
  h.showPage(GetParam().from);
  expectPage(GetParam().from);
  GetParam().act(h.form);
  expectPage(GetParam().page);
}

void type(ui::FrSkillNPC& f, const char* text) {
  f.Text0.userEdit(text);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PagingMoves,
    testing::Values(
        PagingCase{"ZeroBecomesOne", 50, [](auto& f) { type(f, "0"); }, 1},
        PagingCase{"BeyondTheLastBecomesTheLast", 1, [](auto& f) { type(f, "250"); }, 99},
        PagingCase{"NegativeBecomesOne", 50, [](auto& f) { type(f, "-3"); }, 1},
        PagingCase{"BeyondThirtyTwoBitsSaturatesThenCorrects", 1,
                   [](auto& f) { type(f, "99999999999"); }, 99},
        PagingCase{"BelowThirtyTwoBitsSaturatesThenCorrects", 50,
                   [](auto& f) { type(f, "-99999999999"); }, 1},
        // A numeric text with blanks or a sign is shown; the row's Click then writes
        // the page in plain digits.
        PagingCase{"BlanksAroundANumber", 1, [](auto& f) { type(f, " 7 "); }, 7},
        PagingCase{"Signed", 1, [](auto& f) { type(f, "+8"); }, 8},
        PagingCase{"NextOnTheLastPage", 99, [](auto& f) { f.Command1F.click(); }, 99},
        PagingCase{"PreviousOnPageOne", 1, [](auto& f) { f.Command1D.click(); }, 1},
        PagingCase{"Next", 5, [](auto& f) { f.Command1F.click(); }, 6},
        PagingCase{"Previous", 5, [](auto& f) { f.Command1D.click(); }, 4},
        PagingCase{"CtrlF", 5, [](auto& f) { f.mnuNext.click(); }, 6},
        PagingCase{"CtrlD", 5, [](auto& f) { f.mnuBack.click(); }, 4},
        PagingCase{"CtrlFOnTheLastPage", 99, [](auto& f) { f.mnuNext.click(); }, 99},
        PagingCase{"CtrlDOnPageOne", 1, [](auto& f) { f.mnuBack.click(); }, 1},
        PagingCase{"ClickOnTheHeaderRow", 5, [](auto& f) { f.List1N.userSelect(0); }, 1},
        PagingCase{"ClickOnRow7", 1, [](auto& f) { f.List1N.userSelect(7); }, 7},
        PagingCase{"TypingOneThenTwo", 50,
                   [](auto& f) {
                     type(f, "1");
                     EXPECT_EQ(f.Text1F.text(), "rec2");
                     type(f, "12");
                   },
                   12},
        // Full-width digits, as a Japanese input method commits them, are the same
        // page; Text0 then reads it in ASCII digits.
        PagingCase{"FullWidthDigits", 50, [](auto& f) { type(f, "３"); }, 3},
        PagingCase{"FullWidthDigitTypedAfterAnAsciiOne", 50,
                   [](auto& f) {
                     type(f, "1");
                     type(f, "1２");
                   },
                   12},
        PagingCase{"FullWidthPageAlreadyShown", 3, [](auto& f) { type(f, "３"); }, 3},
        PagingCase{"FullWidthZeroIsCorrected", 50, [](auto& f) { type(f, "０"); }, 1},
        PagingCase{"FullWidthAboveTheLastPage", 50, [](auto& f) { type(f, "９９９"); }, 99},
        PagingCase{"FullWidthMinus", 50, [](auto& f) { type(f, "－７"); }, 1}),
    testsupport::caseName);

// A page text that is not a whole number changes nothing until it is one again.
TEST_F(Paging, TextsThatAreNotPageNumbersAreIgnored) {
  h.showPage(40);
  h.form.Text1P.userEdit("edited");
  for (const char* text : {"", "abc", "2.5", "0.5", " ", "1e2", "四"}) {
    SCOPED_TRACE(text);
    h.form.Text0.userEdit(text);
    EXPECT_EQ(h.form.Text0.text(), text);
    EXPECT_EQ(h.form.Slider0.Value(), 40);
    EXPECT_EQ(h.form.List1N.listIndex(), 40);
    EXPECT_EQ(h.form.Label1NA.caption(), fixture::previewOf(h.table(), 41));
    EXPECT_EQ(h.form.Text1P.text(), "edited");
  }
  h.form.Text0.userEdit("3");
  expectPage(3);
}

// Correcting the page number writes Text0 from inside showPage, which shows the
// corrected page in a nested run before the first run goes on.
TEST_F(Paging, CorrectionRunsShowPageAgainInside) {
  h.showPage(50);
  std::vector<std::string> texts;
  h.form.Text0.setObserver([&](ui::Property p) {
    if (p == ui::Property::Text) texts.push_back(h.form.Text0.text());
  });
  std::vector<std::string> previews;
  h.form.Label1NA.setObserver([&](ui::Property) { previews.push_back(h.form.Label1NA.caption()); });
  h.form.Text0.userEdit("0");
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "1"}));
  // Shown once by the nested run; the outer run writes the same caption again, unchanged.
  EXPECT_EQ(previews, (std::vector<std::string>{fixture::previewOf(h.table(), 2)}));
  expectPage(1);
}

// Text0 takes five typed characters by design; a last page of six digits widens it.
TEST(PagingLarge, PagesAbove99999CanBeTyped) {
  fixture::EditorHarness h;
  fixture::Records records{fixture::standardHeader()};
  for (int r = 2; r <= 100002; ++r)
    records.push_back(
        {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "1", "1", "0", "0", "0", "0", std::to_string(r)});
  fixture::writeItemFile(h.databaseFile(), records);
  h.start();
  EXPECT_EQ(h.form.Text0.maxLength(), 6);
  h.form.Text0.userEdit("100001");
  EXPECT_EQ(h.form.Text0.text(), "100001");
  EXPECT_EQ(h.form.List1N.listIndex(), 100001);
  EXPECT_EQ(h.form.Text1F.text(), "100002");
  h.form.Command1F.click();
  EXPECT_EQ(h.form.Text0.text(), "100001");
  fixture::expectInvariants(h.form, h.table());
}

}  // namespace
