// Find: which records a search text matches (each folding, each kind of field,
// one field or all), the next and previous match from the shown page with the
// wrap at either end, and what the find window says.
#include <gtest/gtest.h>

#include <vector>

#include "editor/commands/find_commands.h"
#include "editor/form/record_search.h"
#include "editor_harness.h"
#include "named_cases.h"

namespace {

using testsupport::PrintTo;
using Pages = std::vector<int32_t>;

// The skill database below holds none of the ids 1001 to 1006 and none of the names, so a search
// that finds them has to go through this file by link key. The names mix scripts on purpose for
// the folding cases: hiragana with katakana, half-width katakana for PANDA_MOUSE and full-width
// Latin letters for WOOL_SHEEP.
fixture::Records findMonsters() {
  return {fixture::monsterRecord("monsterId", "monsterLink", "monsterName"),
          fixture::monsterRecord("1001", "BLUE_MOCHI", "青いモチモチ"),
          fixture::monsterRecord("1002", "MOON_HARE", "ツキウサギ"),
          fixture::monsterRecord("1003", "STINGER", "森のハチ"),
          fixture::monsterRecord("1005", "PANDA_MOUSE", "ﾊﾟﾝﾀﾞﾈｽﾞﾐ"),
          fixture::monsterRecord("1006", "WOOL_SHEEP", "ＷＯＯＬ羊")};
}

// Pages 1 to 7.
fixture::Records findDatabase() {
  // The header is record 1 of the table, so page p is record p + 1, which is why calls that take a
  // record number add one. Page 4 repeats the link of page 2 in small letters, and pages 3 and 6
  // share STINGER, so one search can have two matches. Many expected pages below depend on this
  // order, and a new row would shift them.
  return {
      fixture::standardHeader(),
      {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", "1000", "0", "5000", "0", "0", "0"},
      {"MOON_HARE", "RUSH_ST", "FR_FIREBALL", "3", "7777", "0", "100", "NO_DISPEL", "IF_HP", "50"},
      {"STINGER", "IDLE_ST", "LT_MEND", "0", "200", "0", "0", "0", "IF_RANGEATTACKED", "0"},
      {"moon_hare", "IDLE_ST", "WP_STRIKE", "2", "300", "0", "0", "0", "if_slavenum", "4321"},
      {"PANDA_MOUSE", "IDLE_ST", "WP_STRIKE", "1", "300", "0", "0", "0", "0", "0"},
      {"STINGER", "IDLE_ST", "WP_STRIKE", "1", "300", "0", "0", "0", "0", "0"},
      {"WOOL_SHEEP", "IDLE_ST", "WP_STRIKE", "1", "300", "0", "0", "0", "0", "0"}};
}

// Starts an editor on the two files above for each test. A test can ask the matcher directly
// through matches, or go through the find window with search followed by a find command.
class Find : public testing::Test {
 protected:
  void SetUp() override {
    // Both files are written before the start, so that the editor reads these records and names
    // rather than the harness's own.
    fixture::writeItemFile(h.databaseFile(), findDatabase());
    fixture::writeItemFile(h.monsterFile(), findMonsters());
    h.start();
  }
  // Goes past the find window and builds new folded labels and a new matcher on each call, so the
  // result reflects the table as it is at that moment, unsaved updates included. The field is a db
  // field index, or kAllFields.
  Pages matches(const char* text, int field = editor::kAllFields) {
    editor::FoldedLabels labels;
    const editor::RecordMatcher matcher(h.form, labels, text, field);
    return editor::matchingPages(matcher, h.table());
  }
  // Only fills in the window; the page does not move until a find command is clicked. The entry is
  // a place in the field list, not a db index: 0 searches all fields and field f stands at 1 + f.
  void search(const char* text, int fieldEntry = 0) {
    h.form.findWindow.text.userEdit(text);
    h.form.findWindow.field.userSelect(fieldEntry);
  }
  // The page shown as a typed page number shows it.
  void expectShownPage(int32_t page) {
    // Checks that the page number, the slider, the list and the preview agree, since a find that
    // moved only some of them would leave the form showing two pages at once. The preview takes
    // page + 1 because the table counts the header as a record.
    EXPECT_EQ(h.form.Text0.text(), std::to_string(page));
    EXPECT_EQ(h.form.Slider0.Value(), page);
    EXPECT_EQ(h.form.List1N.listIndex(), page);
    EXPECT_EQ(h.form.Label1NA.caption(), fixture::previewOf(h.table(), page + 1));
    fixture::expectInvariants(h.form, h.table());
  }
  fixture::EditorHarness h;
};

// One search over all fields and the pages it must give, in ascending order. The name becomes part
// of the test's name, so it may hold only ASCII letters, digits and underscores, and no two cases
// may share one.
struct MatchCase {
  const char* name;
  const char* text;
  Pages pages;
};

// Find already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class Matching : public Find, public testing::WithParamInterface<MatchCase> {};

TEST_P(Matching, FindsTheRecordsThatHoldTheText) {
  EXPECT_EQ(matches(GetParam().text), GetParam().pages);
}

// Pages 2 and 4 come up together because the link lookup ignores letter case: moon_hare on page 4
// finds the same monster as MOON_HARE, and with it the name ツキウサギ and the id 1002. なし gives page 3
// because that record alone has level 0, which is shown as that label.
INSTANTIATE_TEST_SUITE_P(
    Texts, Matching,
    testing::Values(
        // Each folding once.
        MatchCase{"LetterCaseOfALinkKey", "moon_HARE", {2, 4}},
        MatchCase{"FullWidthLettersOfALinkKey", "ＭＯＯＮ＿ｈａｒｅ", {2, 4}},
        MatchCase{"HalfWidthKatakanaOfAName", "ﾂｷｳｻｷﾞ", {2, 4}},
        MatchCase{"FullWidthKatakanaOfAHalfWidthName", "パンダ", {5}},
        MatchCase{"SmallLettersOfAFullWidthName", "ool羊", {7}},
        MatchCase{"FullWidthDigitsOfAMonsterId", "１００２", {2, 4}},
        // Each kind of field once: what the window shows for a code …
        MatchCase{"SkillName", "火の玉", {2}}, MatchCase{"StateLabel", "戦闘時", {2}},
        MatchCase{"LevelLabel", "なし", {3}}, MatchCase{"InterruptionLabel", "不可", {2}},
        MatchCase{"ConditionLabel", "遠距離", {3}},
        // … and what the record stores.
        MatchCase{"ConditionCode", "IF_SLAVENUM", {4}}, MatchCase{"ConditionValue", "4321", {4}},
        MatchCase{"Number", "7777", {2}}, MatchCase{"SkillId", "lt_mend", {3}},
        MatchCase{"NoMatch", "まったくない", {}}, MatchCase{"EmptyTextFindsNothing", "", {}}),
    testsupport::caseName);

struct FieldCase {
  const char* name;
  const char* text;
  int field;
  Pages pages;
};

class OneField : public Find, public testing::WithParamInterface<FieldCase> {};

TEST_P(OneField, LooksOnlyAtThatField) {
  EXPECT_EQ(matches(GetParam().text, GetParam().field), GetParam().pages);
}

// These texts also occur in other fields, or would match if the field were ignored. For example
// "5" is in the level of page 1 and the condition value of page 2, but among the delays only 5000
// on page 1 holds it, so the answer is page 1 alone.
INSTANTIATE_TEST_SUITE_P(
    Fields, OneField,
    testing::Values(FieldCase{"MonsterByLink", "blue", db::kMonsterLink, {1}},
                    FieldCase{"MonsterByName", "モチモチ", db::kMonsterLink, {1}},
                    FieldCase{"NotInTheSkill", "blue", db::kSkillId, {}},
                    FieldCase{"SkillByName", "強打", db::kSkillId, {1, 4, 5, 6, 7}},
                    FieldCase{"DigitOnlyInTheDelay", "5", db::kDelay, {1}},
                    FieldCase{"LevelLabelOnlyInTheLevel", "なし", db::kSkillLevel, {3}},
                    FieldCase{"NotInTheCondition", "なし", db::kCondition, {}}),
    testsupport::caseName);

TEST_F(Find, UpdatedAndAddedRecordsAreSearchedWithTheirValues) {
  for (int32_t page : {6, 1}) {  // one inside the table, and the first
    h.showPage(page);
    h.form.Combo1N.userSelect(2);  // ツキウサギ
    h.form.Command1.click();
  }
  // Page 6 was a STINGER and page 1 the one BLUE_MOCHI. Both now join pages 2 and 4 as ツキウサギ, and
  // their old links must no longer be found, although the file still holds them at this point.
  EXPECT_EQ(matches("ﾂｷｳｻｷﾞ"), (Pages{1, 2, 4, 6}));
  EXPECT_EQ(matches("STINGER"), (Pages{3}));
  EXPECT_EQ(matches("BLUE_MOCHI"), (Pages{}));

  h.form.MunFileSave.click();  // saved: the file holds them
  // The add takes its values from the fields of the shown page, so the new record is a second
  // PANDA_MOUSE that differs from page 5 in its condition value.
  h.showPage(5);
  h.form.Text1F.userEdit("9876");
  // Queued before the click because the add asks while it runs: Yes to its question, then Ok to
  // the message that follows.
  h.messages.answers = {ui::MessageResult::Yes, ui::MessageResult::Ok};
  h.form.Command2.click();  // the add: a record after the last
  // Page 8 alone shows that the typed value went into the new record and that page 5 kept its
  // stored one.
  EXPECT_EQ(matches("9876"), (Pages{8}));
  EXPECT_EQ(matches("ﾊﾟﾝﾀﾞ"), (Pages{5, 8}));
  EXPECT_EQ(matches("ﾂｷｳｻｷﾞ"), (Pages{1, 2, 4, 6}));
}

// Records taken out of the order, and put back: each match is the page its record
// stands at now, updated records with their values.
TEST_F(Find, RemovedRecordsAreNotFoundAndTheOthersByTheirPagesNow) {
  editor::SkillDocument& document = h.editor->document();
  // The pages are now BLUE_MOCHI, STINGER, moon_hare, PANDA_MOUSE, STINGER, WOOL_SHEEP. The id is
  // kept because it is what puts this same record back later, whatever has moved in between.
  const db::RecordId moonHare = document.removeAt(3);  // page 2
  EXPECT_EQ(matches("MOON_HARE"), (Pages{3}));
  EXPECT_EQ(matches("STINGER"), (Pages{2, 5}));
  h.showPage(5);
  h.form.Combo1N.userSelect(2);  // ツキウサギ over the second STINGER, now page 5
  h.form.Command1.click();
  EXPECT_EQ(matches("ﾂｷｳｻｷﾞ"), (Pages{3, 5}));
  EXPECT_EQ(matches("STINGER"), (Pages{2}));
  document.removeAt(2);  // page 1
  // The record now on page 1 is the STINGER that uses LT_MEND, so the other five records less that
  // one, pages 2 to 5, hold WP_STRIKE.
  EXPECT_EQ(matches("WP_STRIKE"), (Pages{2, 3, 4, 5}));
  // Record 3 is page 2 again, but page 1 has gone since, so the restored record now follows the
  // STINGER. Those after it move one page later: moon_hare from 2 to 3 and the updated record from
  // 4 to 5.
  document.restoreAt(3, moonHare);
  EXPECT_EQ(matches("ﾂｷｳｻｷﾞ"), (Pages{2, 3, 5}));
  EXPECT_EQ(matches("FIREBALL"), (Pages{2}));
}

// The shown page need not be a match itself. The ordinal counts from 1 within the matches, as the
// window's count does, and wrapped tells whether the step went round an end.
struct StepCase {
  const char* name;
  int32_t shown;
  editor::SearchDirection direction;
  int32_t page;
  int32_t ordinal;
  bool wrapped;
};

// stepFrom works on a plain list of pages, so these cases need no editor and no files.
class Stepping : public testing::TestWithParam<StepCase> {};

TEST_P(Stepping, GoesToTheNeighbourOrRoundTheEnd) {
  const StepCase& c = GetParam();
  // With matches 2, 4 and 9, the step from 5 goes forward to 9 as the third match, and from 8 back
  // to 4 as the second. A shown page that is a match is never its own neighbour.
  const auto step = editor::stepFrom({2, 4, 9}, c.shown, c.direction);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->page, c.page);
  EXPECT_EQ(step->ordinal, c.ordinal);
  EXPECT_EQ(step->wrapped, c.wrapped);
}

using enum editor::SearchDirection;
INSTANTIATE_TEST_SUITE_P(
    Steps, Stepping,
    testing::Values(StepCase{"NextBeforeTheFirst", 1, Next, 2, 1, false},
                    StepCase{"NextFromAMatch", 2, Next, 4, 2, false},
                    StepCase{"NextBetween", 5, Next, 9, 3, false},
                    StepCase{"NextFromTheLastWraps", 9, Next, 2, 1, true},
                    StepCase{"NextAfterTheLastWraps", 12, Next, 2, 1, true},
                    StepCase{"PreviousFromAMatch", 4, Previous, 2, 1, false},
                    StepCase{"PreviousBetween", 8, Previous, 4, 2, false},
                    StepCase{"PreviousFromTheFirstWraps", 2, Previous, 9, 3, true},
                    StepCase{"PreviousBeforeTheFirstWraps", 1, Previous, 9, 3, true}),
    testsupport::caseName);

TEST(SteppingWithoutMatches, FindsNothing) {
  EXPECT_FALSE(editor::stepFrom({}, 3, editor::SearchDirection::Next));
}

TEST_F(Find, NextAndPreviousShowThePageAndTellWhereTheyAre) {
  ui::FindForm& w = h.form.findWindow;
  search("ﾂｷｳｻｷﾞ");
  h.form.mnuEditFindNext.click();
  expectShownPage(2);
  EXPECT_EQ(w.count.caption(), "2 件中 1 件目");
  EXPECT_EQ(w.notice.caption(), "");
  w.findNext.click();
  expectShownPage(4);
  EXPECT_EQ(w.count.caption(), "2 件中 2 件目");
  w.findNext.click();  // past the last: round to the first
  expectShownPage(2);
  EXPECT_EQ(w.count.caption(), "2 件中 1 件目");
  EXPECT_EQ(w.notice.caption(), "最後のレコードの次は最初のレコードから探しました");
  h.form.mnuEditFindPrevious.click();  // before the first: round to the last
  expectShownPage(4);
  EXPECT_EQ(w.notice.caption(), "最初のレコードの前は最後のレコードから探しました");
  // From 4 back to 2 passes no end, so the notice of the previous wrap has to be cleared and not
  // left standing.
  w.findPrevious.click();
  expectShownPage(2);
  EXPECT_EQ(w.notice.caption(), "");
}

TEST_F(Find, NoMatchIsToldInTheFindWindowAndTheFieldEditorsStay) {
  // A page other than the first, so that a failed search that jumped to the start would be
  // noticed.
  h.showPage(3);
  search("まったくない");
  h.form.mnuEditFindNext.click();
  EXPECT_EQ(h.form.findWindow.count.caption(), "0 件");
  EXPECT_EQ(h.form.findWindow.notice.caption(), "「まったくない」に一致するレコードはありません");
  EXPECT_TRUE(h.messages.shown.empty());
  expectShownPage(3);
}

TEST_F(Find, TheChosenFieldLimitsTheSearch) {
  search("強打", 1 + db::kSkillId);
  EXPECT_EQ(h.form.findWindow.field.text(), "使用スキル");
  // 強打 is used on pages 1, 4, 5, 6 and 7. The search starts after the shown page, so from page 1
  // it lands on 4.
  h.showPage(1);
  h.form.mnuEditFindNext.click();
  expectShownPage(4);
  search("強打", 1 + db::kMonsterLink);
  h.form.mnuEditFindNext.click();
  EXPECT_EQ(h.form.findWindow.count.caption(), "0 件");
  expectShownPage(4);
}

TEST_F(Find, NextAndPreviousActOnlyWithATextAndTheWindowKeepsIt) {
  ui::FindForm& w = h.form.findWindow;
  EXPECT_EQ(w.field.text(), editor::kAllFieldsEntry);
  // The list has one entry for each field and two more: all fields, and the unsaved records.
  EXPECT_EQ(w.field.count(), 2 + db::kSkillFieldCount);
  EXPECT_EQ(w.field.entry(editor::kUnsavedEntryIndex), editor::kUnsavedEntry);
  EXPECT_FALSE(w.window.visible());
  // The menu commands and the window's buttons must be enabled and disabled together, since either
  // pair can start a search.
  for (const ui::Command* c : std::initializer_list<const ui::Command*>{
           &h.form.mnuEditFindNext, &h.form.mnuEditFindPrevious, &w.findNext, &w.findPrevious})
    EXPECT_FALSE(c->enabled()) << c->name();
  EXPECT_TRUE(h.form.mnuEditFind.enabled());

  h.form.mnuEditFind.click();
  EXPECT_TRUE(w.window.visible());
  search("森のハチ");
  for (const ui::Command* c : std::initializer_list<const ui::Command*>{
           &h.form.mnuEditFindNext, &h.form.mnuEditFindPrevious, &w.findNext, &w.findPrevious})
    EXPECT_TRUE(c->enabled()) << c->name();
  w.close.click();
  EXPECT_FALSE(w.window.visible());

  // Closed, F3 still finds the last text; opened again, the window holds it selected.
  h.form.mnuEditFindNext.click();
  expectShownPage(3);
  h.form.mnuEditFind.click();
  EXPECT_EQ(w.text.text(), "森のハチ");
  EXPECT_EQ(w.text.selStart(), 0);
  // Four characters, not the bytes that encode them.
  EXPECT_EQ(w.text.selLength(), 4);
}

// A table large enough to be read in several parts at once: the parts meet
// without a gap or an overlap, a match only in the last record included.
TEST(FindInParts, MatchesAtTheEdgesOfALargeTable) {
  fixture::EditorHarness h;
  fixture::Records records{fixture::standardHeader()};
  constexpr int32_t kPages = 200000;
  for (int32_t page = 1; page <= kPages; ++page) {
    // The first and last pages catch a part that starts late or stops early. The neighbours 65536
    // and 65537 catch a gap or an overlap between them, because the exact comparison fails on a
    // page that is missing as well as on one given twice.
    const bool marked = page == 1 || page == 65536 || page == 65537 || page == kPages;
    records.push_back({"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "1", "10", "0", "0", "0", "0",
                       marked ? "mark" + std::to_string(page) : "0"});
  }
  fixture::writeItemFile(h.databaseFile(), records);
  h.start();
  editor::FoldedLabels labels;
  const editor::RecordMatcher mark(h.form, labels, "MARK", editor::kAllFields);
  EXPECT_EQ(editor::matchingPages(mark, h.table()), (Pages{1, 65536, 65537, kPages}));
  const editor::RecordMatcher last(h.form, labels, "mark200000", editor::kAllFields);
  EXPECT_EQ(editor::matchingPages(last, h.table()), (Pages{kPages}));

  // Page 2 carries no mark, so all four marks remain. The same matchers are used again and must
  // give the new pages, while the text stays as written: mark200000 now stands on page 199999.
  h.editor->document().removeAt(3);  // page 2: every mark after it one page earlier
  EXPECT_EQ(editor::matchingPages(mark, h.table()), (Pages{1, 65535, 65536, kPages - 1}));
  EXPECT_EQ(editor::matchingPages(last, h.table()), (Pages{kPages - 1}));
}

// The same table with Japanese text here and there, held as the file's bytes where
// it is read in parts: records of plain ASCII and records that are not are each
// searched by what they read as, next to each other too.
TEST(FindInParts, MatchesJapaneseTextInALargeTable) {
  fixture::EditorHarness h;
  fixture::Records records{fixture::standardHeader()};
  constexpr int32_t kPages = 200000;
  for (int32_t page = 1; page <= kPages; ++page) {
    const bool marked = page == 2 || page == 65536 || page == kPages;
    // Page 199999 is not a multiple of 7 and is added so that the last two records both hold
    // Japanese text, each with a different one.
    const bool japanese = page % 7 == 0 || page == kPages - 1;
    records.push_back({"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "1", "10", "0", "0", "0", "0",
                       marked     ? "毒の霧" + std::to_string(page)
                       : japanese ? "木の葉"
                                  : "0"});
  }
  fixture::writeItemFile(h.databaseFile(), records);
  h.start();
  editor::FoldedLabels labels;
  const editor::RecordMatcher poison(h.form, labels, "毒の霧", editor::kAllFields);
  EXPECT_EQ(editor::matchingPages(poison, h.table()), (Pages{2, 65536, kPages}));
  // The text runs from a Japanese character into ASCII digits, so a match has to hold across the
  // change from one to the other.
  const editor::RecordMatcher last(h.form, labels, "霧200000", editor::kAllFields);
  EXPECT_EQ(editor::matchingPages(last, h.table()), (Pages{kPages}));
  const editor::RecordMatcher leaf(h.form, labels, "木の葉", editor::kAllFields);
  const Pages found = editor::matchingPages(leaf, h.table());
  // 200000 / 7 gives 28571 multiples of 7, and page 199999 makes 28572. None of the marked pages
  // 2, 65536 and 200000 is a multiple of 7, so no leaf is lost to a mark.
  EXPECT_EQ(found.size(), size_t{kPages / 7 + 1});
  EXPECT_EQ(found.back(), kPages - 1);
}

}  // namespace
