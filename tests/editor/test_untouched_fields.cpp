// An update of a record that holds values the window cannot show: the fields the
// user did not touch are named in a question before anything is stored, and the
// answer decides whether they keep their stored values, take the window's, or the
// update stores nothing. Records whose values all show ask nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/commands/command_messages.h"
#include "editor/form/current_values.h"
#include "rules/fields.h"

#include "editor/skill_editor.h"
#include "editor_harness.h"
#include "records_by_number.h"

namespace {

using db::SkillRecord;
using fixture::EditorHarness;

struct Rewrite {
  int field;
  const char* stored;
  const char* shown;
};

std::string valueText(std::string_view value) {
  return value.empty() ? std::string("(空)") : "「" + std::string(value) + "」";
}

std::string lineOf(const Rewrite& r) {
  return "・" + std::string(rules::fieldCaption(r.field)) + ": レコードの値 " +
         valueText(r.stored) + " → 画面の値 " + valueText(r.shown);
}

// The lines of the question that name a field.
std::vector<std::string> fieldLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find("\r\n", start), text.size());
    const std::string line = text.substr(start, end - start);
    if (line.starts_with("・")) lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// Shows page as a user reaches it (from the page before, which the standard set
// arranges), leaves the rate box with a new rate and presses 更新.
void updateRate(EditorHarness& h, int32_t page, const char* rate) {
  h.showPage(page - 1);
  h.showPage(page);
  h.form.Text1P.focusIn();
  h.form.Text1P.userEdit(rate);
  h.form.Text1P.focusOut();
  h.form.Command1.click();
}

TEST(UntouchedFields, TheUpdateNamesEachFieldTheWindowWouldRewrite) {
  struct Case {
    int32_t page;
    std::vector<Rewrite> rewrites;
  };
  const Case cases[] = {
      {fixture::kNoMatch,
       {{db::kMonsterLink, "NOBODY", "BLUE_MOCHI"},
        {db::kState, "BOGUS_ST", ""},
        {db::kSkillId, "NO_SKILL", ""},
        {db::kCancelable, "MAYBE", ""},
        {db::kCondition, "IF_NOTHING", ""}}},
      {fixture::kLinkOfEntry0, {{db::kMonsterLink, "monsterLink", "BLUE_MOCHI"}}},
      {fixture::kLevelAboveMaximum, {{db::kSkillLevel, "9", "5"}}},
      {fixture::kFractionalMaximum, {{db::kSkillLevel, "3", "2"}}},
      // Every value shows: codes in other letter case are the same codes.
      {fixture::kExactCodes, {}},
      {fixture::kOtherExactCodes, {}},
      {fixture::kSmallLetters, {}},
      {fixture::kSameLevelOtherSkill, {}},
      {fixture::kOwnConditionValue, {}},
      {fixture::kMaximumNotANumber, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EditorHarness h;
    h.start();
    const SkillRecord before = testsupport::recordAt(h.table(), c.page + 1);
    updateRate(h, c.page, "321");
    SkillRecord expected = c.rewrites.empty() ? editor::currentValues(h.form) : before;
    expected.rate = "321";
    if (c.rewrites.empty()) {
      EXPECT_TRUE(h.messages.shown.empty());
    } else {
      ASSERT_EQ(h.messages.shown.size(), 1u);
      const ui::Message& q = h.messages.shown[0];
      EXPECT_EQ(q.title, "変更していない項目");
      EXPECT_EQ(q.buttons, ui::MessageButtons::SaveDiscardCancel);
      EXPECT_EQ(q.defaultButton, ui::MessageResult::Save);
      EXPECT_EQ(q.saveCaption, "レコードの値を残す(&K)");
      EXPECT_EQ(q.discardCaption, "画面の値で更新(&W)");
      EXPECT_TRUE(q.text.starts_with("ページ " + std::to_string(c.page) + " のレコードには"));
      std::vector<std::string> lines;
      for (const Rewrite& r : c.rewrites) lines.push_back(lineOf(r));
      EXPECT_EQ(fieldLines(q.text), lines);
    }
    // The default answer: the named fields keep their stored values.
    EXPECT_EQ(testsupport::recordAt(h.table(), c.page + 1), expected);
  }
}

TEST(UntouchedFields, TheAnswerDecidesWhatIsStored) {
  const SkillRecord kept{"NOBODY", "BOGUS_ST", "NO_SKILL", "4",          "321",
                         "0",      "0",        "MAYBE",    "IF_NOTHING", "zz"};
  const SkillRecord shown{"BLUE_MOCHI", "", "", "4", "321", "0", "0", "", "", "zz"};
  struct Case {
    ui::MessageResult answer;
    std::optional<SkillRecord> stored;  // nothing: the update stored nothing
  };
  const Case cases[] = {
      {ui::MessageResult::Save, kept},
      {ui::MessageResult::Discard, shown},
      {ui::MessageResult::Cancel, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    EditorHarness h;
    h.start();
    const SkillRecord before = testsupport::recordAt(h.table(), fixture::kNoMatch + 1);
    h.messages.answers = {c.answer};
    updateRate(h, fixture::kNoMatch, "321");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(testsupport::recordAt(h.table(), fixture::kNoMatch + 1), c.stored.value_or(before));
    EXPECT_EQ((h.table().heldWhole(h.table().idAt(fixture::kNoMatch + 1)) != nullptr),
              c.stored.has_value());
    EXPECT_EQ(h.editor->document().canUndo(), c.stored.has_value());
    // The window is left as it was: the rate as typed, the lists as shown.
    EXPECT_EQ(h.form.Text1P.text(), "321");
    EXPECT_EQ(editor::currentValues(h.form), shown);
  }
}

// What the user chose is stored, and only the fields left alone are asked about.
TEST(UntouchedFields, ChosenValuesAreTheUsersAndAskNothing) {
  EditorHarness h;
  h.start();
  h.showPage(fixture::kNoMatch - 1);
  h.showPage(fixture::kNoMatch);
  h.form.Combo1N.userSelect(2);  // STINGER
  h.form.Combo1A.userSelect(1);
  h.form.Combo1E.userSelect(0);  // 無条件: the condition value becomes "0"
  const SkillRecord window = editor::currentValues(h.form);
  h.form.Command1.click();
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_EQ(fieldLines(h.messages.shown[0].text),
            (std::vector<std::string>{lineOf({db::kSkillId, "NO_SKILL", ""}),
                                      lineOf({db::kCancelable, "MAYBE", ""})}));
  const SkillRecord expected{"STINGER", window.state, "NO_SKILL",       "4", "0", "0",
                             "0",       "MAYBE",      window.condition, "0"};
  EXPECT_EQ(testsupport::recordAt(h.table(), fixture::kNoMatch + 1), expected);
  EXPECT_EQ(expected.condition, h.form.List1E.entry(0));
}

// A level above the skill's maximum, where the user changes the skill: the level
// left alone keeps its stored value; a level the user chose is stored as chosen.
TEST(UntouchedFields, ALevelAboveTheMaximum) {
  struct Case {
    const char* name;
    std::function<void(ui::FrSkillNPC&)> act;
    bool asks;
    const char* skill;
    const char* level;
  };
  const Case cases[] = {
      {"other skill", [](ui::FrSkillNPC& f) { f.Combo1B.userSelect(0); }, true, "WP_STRIKE", "9"},
      {"chosen level", [](ui::FrSkillNPC& f) { f.Combo1C.userSelect(3); }, false, "LT_MEND", "3"},
      {"the maximum chosen again", [](ui::FrSkillNPC& f) { f.Combo1C.userSelect(5); }, true,
       "LT_MEND", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    h.start();
    h.showPage(fixture::kLevelAboveMaximum);
    c.act(h.form);
    h.form.Command1.click();
    EXPECT_EQ(h.messages.shown.size(), c.asks ? 1u : 0u);
    const SkillRecord stored = testsupport::recordAt(h.table(), fixture::kLevelAboveMaximum + 1);
    EXPECT_EQ(stored.skillId, c.skill);
    EXPECT_EQ(stored.skillLevel, c.level);
  }
}

// Each update asks again while the record holds a value the window cannot show.
TEST(UntouchedFields, AskedAgainAtTheNextUpdate) {
  EditorHarness h;
  h.start();
  updateRate(h, fixture::kLinkOfEntry0, "5");
  h.form.Command1.click();
  EXPECT_EQ(h.messages.shown.size(), 2u);
  EXPECT_EQ(testsupport::fieldAt(h.table(), fixture::kLinkOfEntry0 + 1, db::kMonsterLink),
            "monsterLink");
}

// A record that changes while the question about it is open is asked about again,
// as it holds now: the answer stores nothing over values it was not given for.
TEST(UntouchedFields, ARecordChangedUnderTheQuestionIsAskedAboutAgain) {
  EditorHarness h;
  fixture::BoxesWhileAJobEnds boxes;
  h.boxes = &boxes;
  h.start();
  ui::FrSkillNPC& form = h.form;
  editor::SkillEditor& editor = *h.editor;
  const int32_t record = fixture::kNoMatch + 1;
  form.Text0.userEdit(std::to_string(fixture::kNoMatch));
  form.Text1P.userEdit("321");
  SkillRecord changed = testsupport::recordAt(editor.table(), record);
  changed.monsterLink = "STINGER";
  changed.state = "IDLE_ST";
  boxes.meanwhile = [&] { editor.document().update(record, changed); };
  form.Command1.click();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(
      fieldLines(boxes.shown[1].text),
      (std::vector<std::string>{
          lineOf({db::kMonsterLink, "STINGER", "BLUE_MOCHI"}), lineOf({db::kState, "IDLE_ST", ""}),
          lineOf({db::kSkillId, "NO_SKILL", ""}), lineOf({db::kCancelable, "MAYBE", ""}),
          lineOf({db::kCondition, "IF_NOTHING", ""})}));
  SkillRecord expected = changed;
  expected.rate = "321";
  EXPECT_EQ(testsupport::recordAt(editor.table(), record), expected);
}

// An add clicked before the update reads the file again when it ends, here while
// the update's question is open, and shows the new last page: where the re-read
// changed the record asked about, the values typed for it are no longer in the
// window, and the update says so instead of going on with what the window shows.
TEST(UntouchedFields, AnUpdateOvertakenByAReadOfTheFileSaysSo) {
  EditorHarness h;
  fixture::BoxesWhileAJobEnds boxes;
  ui::ScriptedBackgroundWork background;
  fixture::startHeld(h, boxes, background);
  ui::FrSkillNPC& form = h.form;
  std::string bytes = fixture::readBytes(h.databaseFile());
  const std::string theirs = "NOBODY,BOGUS_ST,NO_SKILL,4,";
  ASSERT_NE(bytes.find(theirs), std::string::npos);
  bytes.replace(bytes.find(theirs), theirs.size(), "NOBODY,BOGUS_ST,NO_SKILL,3,");
  fixture::writeBytes(h.databaseFile(), bytes);
  boxes.answers = {ui::MessageResult::Yes};
  form.Command2.click();  // the add's append and re-read wait in the background
  ASSERT_FALSE(background.idle());
  boxes.answers.clear();

  form.Text0.userEdit(std::to_string(fixture::kNoMatch));
  form.Text1P.focusIn();
  form.Text1P.userEdit("321");
  form.Text1P.focusOut();
  boxes.meanwhile = [&] { background.finishAll(); };
  form.Command1.click();
  ASSERT_TRUE(background.idle());
  EXPECT_EQ(boxes.shown.back().text, editor::updateOvertaken(fixture::kNoMatch).text);
  const int32_t record = fixture::kNoMatch + 1;
  EXPECT_EQ(testsupport::recordAt(h.table(), record).skillLevel, "3");
  EXPECT_NE(testsupport::recordAt(h.table(), record).rate, "321");
  EXPECT_FALSE(h.editor->hasUnsavedChanges());
}

}  // namespace
