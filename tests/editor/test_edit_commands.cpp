// The edit menu's delete, undo and redo on the standard data set: what the table,
// the page display, the record list with its marks, the caption and the menu show
// after each step, and what a save writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/commands/command_messages.h"
#include "editor/form/current_values.h"
#include "editor/listeners/unsaved_marks.h"
#include "editor_harness.h"
#include "records_by_number.h"

namespace {

using fixture::EditorHarness;
using fixture::Records;
using ui::MessageResult;

// The file's records, one a line, items split at ",".
Records fileRecords(const EditorHarness& h) {
  const std::string bytes = fixture::readBytes(h.databaseFile());
  Records records;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = bytes.find("\r\n", at);
    // On a last line without "\r\n", end is npos and substr takes the rest of the bytes; at then
    // becomes bytes.size(), which ends the loop. A file that does end with "\r\n" gives no empty
    // record at its end.
    const std::string line = bytes.substr(at, end - at);
    fixture::Items items;
    size_t from = 0;
    for (size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
      items.push_back(line.substr(from, comma - from));
    // The text after the last comma is pushed outside the loop, so an empty last item counts:
    // "a,b," gives "a", "b" and "".
    items.push_back(line.substr(from));
    records.push_back(items);
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return records;
}

// The standard records without the record of each page given, highest first.
Records standardWithout(std::initializer_list<int32_t> pagesHighestFirst) {
  Records records = fixture::standardSkillDatabase();
  // Records counts from 0 with the header first, so a page number is also the index of its record.
  // Each erase moves the later records down by one, so a lower page erased first would make the
  // next index hit the wrong record.
  for (int32_t page : pagesHighestFirst) records.erase(records.begin() + page);
  return records;
}

void leaveWith(ui::TextBox& box, const std::string& text) {
  box.focusIn();
  box.userEdit(text);
  box.focusOut();
}

// The page has to be shown first because the menu acts on the shown record, and the answer has to
// be set before the click because the question is asked during it.
void deletePage(EditorHarness& h, int32_t page) {
  h.showPage(page);
  h.messages.answers = {MessageResult::Yes};
  h.form.mnuEditDelete.click();
}

// A row number here equals a page number, since row 0 is the header. A row counts as marked when
// its mark is not empty, and the mark is then checked to be the unsaved one, so another kind of
// mark fails the calling test.
std::vector<int32_t> markedRows(const ui::ListBox& list) {
  std::vector<int32_t> rows;
  for (int32_t row = 0; row < list.count(); ++row) {
    if (!list.entryMark(row).empty()) {
      EXPECT_EQ(list.entryMark(row), editor::kUnsavedRowMark);
      rows.push_back(row);
    }
  }
  return rows;
}

// --- delete ------------------------------------------------------------------------

TEST(Delete, TakesTheShownRecordOutAndTheSaveWritesTheRest) {
  struct Case {
    const char* name;
    int32_t page;
    int32_t shownAfter;  // the page that took its place, or the new last page
  };
  const Case cases[] = {
      {"the first page", fixture::kExactCodes, fixture::kExactCodes},
      {"a middle page", fixture::kLinkOfEntry0, fixture::kLinkOfEntry0},
      {"the last page", fixture::kStandardLastPage, fixture::kStandardLastPage - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    h.start();
    const Records standard = fixture::standardSkillDatabase();
    // Read before the deletion, because this row should move up into the deleted page's place. The
    // last page has no row after it, and the comparison below skips that case.
    const std::string nextRow(h.form.List1N.entry(c.page + 1));
    h.showPage(c.page);
    h.messages.answers = {MessageResult::Yes};
    h.form.mnuEditDelete.click();

    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.table().recordCount(), static_cast<int32_t>(standard.size()) - 1);
    EXPECT_EQ(h.form.List1N.count(), h.table().recordCount());
    EXPECT_EQ(h.form.Slider0.Max(), fixture::kStandardLastPage - 1);
    EXPECT_EQ(h.form.Text0.text(), std::to_string(c.shownAfter));
    EXPECT_EQ(h.form.List1N.listIndex(), c.shownAfter);
    if (c.shownAfter == c.page) {
      EXPECT_EQ(h.form.List1N.entry(c.page), nextRow);
    }
    // previewOf is given a record number, which counts from 1 with the header as record 1, so page
    // 3 is record 4.
    EXPECT_EQ(h.form.Label1NA.caption(), fixture::previewOf(h.table(), c.shownAfter + 1));
    fixture::expectInvariants(h.form, h.table());
    EXPECT_TRUE(h.editor->hasUnsavedChanges());
    EXPECT_TRUE(h.form.window.modified());
    EXPECT_TRUE(h.form.MunFileSave.enabled());
    EXPECT_EQ(fileRecords(h), standard) << "written only by the save";

    h.form.MunFileSave.click();
    EXPECT_EQ(fileRecords(h), standardWithout({c.page}));
    EXPECT_FALSE(h.form.window.modified());
  }
}

// No answer is scripted for either click. The counts and the undo menu at the end show that two
// refused questions left neither a change nor an undo step behind.
TEST(Delete, AsksNamingPageMonsterAndSkillAndNoChangesNothing) {
  EditorHarness h;
  h.start();
  h.showPage(fixture::kOtherExactCodes);
  h.form.mnuEditDelete.click();  // いいえ, the default
  ASSERT_EQ(h.messages.shown.size(), 1u);
  const ui::Message& asked = h.messages.shown[0];
  EXPECT_EQ(asked.buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(asked.defaultButton, MessageResult::No);
  for (const char* named : {"ページ 2 の", "森のハチ (STINGER)", "火の玉 (FR_FIREBALL)"})
    EXPECT_NE(asked.text.find(named), std::string::npos) << named << " in " << asked.text;
  // A code the lists have no name for is named alone.
  h.showPage(fixture::kNoMatch);
  h.form.mnuEditDelete.click();
  ASSERT_EQ(h.messages.shown.size(), 2u);
  // The "\r\n" directly after the code is part of the search: it proves that no name and no
  // brackets follow a code the lists do not know.
  EXPECT_NE(h.messages.shown[1].text.find("モンスター: NOBODY\r\n"), std::string::npos);
  EXPECT_NE(h.messages.shown[1].text.find("スキル: NO_SKILL\r\n"), std::string::npos);

  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 1);
  EXPECT_FALSE(h.editor->hasUnsavedChanges());
  EXPECT_FALSE(h.form.mnuEditUndo.enabled());
}

TEST(Delete, RefusesTheHeaderAndTheOnlyRecordSayingWhy) {
  struct Case {
    const char* name;
    Records database;
    // A record number counted from 1: 1 is the header, and 2 is the record of page 1, here the
    // only one after the header.
    int32_t record;
    ui::Message (*message)();
  };
  const Case cases[] = {
      {"the header", fixture::standardSkillDatabase(), 1, editor::headerNotDeletable},
      {"the only record",
       {fixture::standardHeader(), fixture::standardSkillDatabase()[1]},
       2,
       editor::onlyRecordNotDeletable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    fixture::writeItemFile(h.databaseFile(), c.database);
    h.start();
    EXPECT_TRUE(h.form.mnuEditDelete.enabled()) << "a click says why";
    // Yes is scripted although no question is expected: if one were asked, the deletion would go
    // through and the checks on the count and on the unsaved state would fail too.
    h.messages.answers = {MessageResult::Yes};
    h.editor->edits().deleteRecord(c.record);
    ASSERT_EQ(h.messages.shown.size(), 1u) << "no question";
    EXPECT_EQ(h.messages.shown[0].text, c.message().text);
    EXPECT_EQ(h.table().recordCount(), static_cast<int32_t>(c.database.size()));
    EXPECT_FALSE(h.editor->hasUnsavedChanges());
    EXPECT_FALSE(h.form.mnuEditUndo.enabled());
  }
}

// --- undo and redo ------------------------------------------------------------------

struct Expected {
  bool modified;
  // Rows of the list, equal to page numbers. A deletion leaves no row to mark, so this can be
  // empty while modified is true.
  std::vector<int32_t> markedRows;
  bool canUndo, canRedo;
  int32_t page;      // shown
  std::string rate;  // of the shown record, in its field editor
};

// The steps of a list run in order on one editor, so an expected state follows from all the steps
// before it; inserting or removing a step changes what the later ones must expect.
struct Step {
  const char* what;
  std::function<void(EditorHarness&)> act;
  Expected expected;
  std::function<Records()> file = nullptr;  // what the file holds afterwards, where checked
};

// 更新 leaves the page display as it was (the record holds the form's values).
bool isUpdate(const Step& step) {
  // The step is recognised by the start of its text, so the wording matters: "update page 2" skips
  // the display invariants in runSteps, while "undo the update" does not.
  return std::string_view(step.what).starts_with("update");
}

void undo(EditorHarness& h) {
  h.form.mnuEditUndo.click();
}
void redo(EditorHarness& h) {
  h.form.mnuEditRedo.click();
}
void save(EditorHarness& h) {
  h.form.MunFileSave.click();
}
void add(EditorHarness& h) {
  // Two boxes are answered in turn: the question whether to add, then the information that it was
  // done.
  h.messages.answers = {MessageResult::Yes, MessageResult::Ok};
  h.form.Command2.click();
}

Records standardWithRate(int32_t page, const std::string& rate, Records records) {
  // records is a copy, so the caller's own set stays as it was. The page serves directly as the
  // index because the header is at 0.
  records[page][db::kRate] = rate;
  return records;
}

void runSteps(const std::vector<Step>& steps) {
  EditorHarness h;
  h.start();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(h);
    const Expected& e = step.expected;
    EXPECT_EQ(h.form.window.modified(), e.modified);
    EXPECT_EQ(h.editor->hasUnsavedChanges(), e.modified);
    EXPECT_EQ(markedRows(h.form.List1N), e.markedRows);
    EXPECT_EQ(h.form.mnuEditUndo.enabled(), e.canUndo);
    EXPECT_EQ(h.form.mnuEditRedo.enabled(), e.canRedo);
    EXPECT_EQ(h.form.Text0.text(), std::to_string(e.page));
    EXPECT_EQ(h.form.Text1P.text(), e.rate);
    EXPECT_EQ(h.form.List1N.count(), h.table().recordCount());
    EXPECT_EQ(h.form.List1N.listIndex(), e.page);
    if (!isUpdate(step)) fixture::expectInvariants(h.form, h.table());
    // An empty function means that this step does not check the file; the file is compared only
    // where a step supplies its expected records.
    if (step.file) {
      EXPECT_EQ(fileRecords(h), step.file());
    }
  }
}

// Modified follows the difference between table and file, not the length of the undo history.
// After the second save the file holds rate 222 on page 2. Undoing the update brings back 500,
// which differs from the file, so the row is marked and the window modified; redoing it gives 222
// again and both clear, without another save. A save leaves the undo steps in place.
TEST(UndoRedo, UpdatesAndDeletionsBackAndForthWithSaves) {
  const Records standard = fixture::standardSkillDatabase();
  runSteps({
      {"update page 2",
       [](auto& h) { fixture::enterRateAndUpdate(h, 2, "222"); },
       {true, {2}, true, false, 2, "222"}},
      {"delete page 2", [](auto& h) { deletePage(h, 2); }, {true, {}, true, false, 2, "100"}},
      {"undo the deletion", undo, {true, {2}, true, true, 2, "222"}},
      {"undo the update: the file's values", undo, {false, {}, false, true, 2, "500"}},
      {"redo the update", redo, {true, {2}, true, true, 2, "222"}},
      {"redo the deletion", redo, {true, {}, true, false, 2, "100"}},
      {"save", save, {false, {}, true, false, 2, "100"}, [] { return standardWithout({2}); }},
      {"undo the saved deletion: the file lacks the record",
       undo,
       {true, {2}, true, true, 2, "222"}},
      {"save again",
       save,
       {false, {}, true, true, 2, "222"},
       [standard] { return standardWithRate(2, "222", standard); }},
      {"undo past the save", undo, {true, {2}, false, true, 2, "500"}},
      {"redo to the saved state", redo, {false, {}, true, true, 2, "222"}},
  });
}

// Showing another page is no change: it adds no step, and the undo afterwards goes back to page 3
// by itself. That undo leaves one step to redo, which the deletion of page 4 discards, so the redo
// click leaves everything as it was. The last undo then brings back page 4 with rate 0 and finds
// nothing further to undo.
TEST(UndoRedo, ANewChangeDropsWhatCouldBeRedone) {
  runSteps({
      {"update page 3",
       [](auto& h) { fixture::enterRateAndUpdate(h, 3, "33"); },
       {true, {3}, true, false, 3, "33"}},
      {"show page 5", [](auto& h) { h.showPage(5); }, {true, {3}, true, false, 5, "1"}},
      {"undo shows page 3", undo, {false, {}, false, true, 3, "100"}},
      {"delete page 4", [](auto& h) { deletePage(h, 4); }, {true, {}, true, false, 4, "1"}},
      {"redo does nothing", redo, {true, {}, true, false, 4, "1"}},
      {"undo", undo, {false, {}, false, true, 4, "0"}},
  });
}

TEST(UndoRedo, AnAddKeepsDeletionsAndUpdatesUnsavedAndIsNotUndone) {
  const Records standard = fixture::standardSkillDatabase();
  // After the deletion page 1 is the record of page 2; the add appends it with the new rate.
  const Records added = [&] {
    // The file gains only the appended line. It still holds page 1 and the old rate 500 of page 2,
    // because the deletion and the update have not been saved yet.
    Records file = standard;
    file.push_back(standardWithRate(2, "3", standard)[2]);
    return file;
  }();
  // After both undos the table equals the file including the added line, so nothing is unsaved
  // although an add lies between the steps. A further undo changes nothing, as the add is no step
  // of the history.
  runSteps({
      {"delete page 1", [](auto& h) { deletePage(h, 1); }, {true, {}, true, false, 1, "500"}},
      {"update page 1",
       [](auto& h) { fixture::enterRateAndUpdate(h, 1, "3"); },
       {true, {1}, true, false, 1, "3"}},
      {"add the form's values", add, {true, {1}, true, false, 11, "3"}, [added] { return added; }},
      {"undo the update", undo, {true, {}, true, true, 1, "500"}},
      {"undo the deletion", undo, {false, {}, false, true, 1, "1000"}},
      {"nothing more to undo: the add stays", undo, {false, {}, false, true, 1, "1000"}},
      {"redo both and save",
       [](auto& h) {
         // Redo runs in the order the changes were made: the deletion first, then the update,
         // which applies to page 1 as it is numbered after the deletion.
         redo(h);
         redo(h);
         save(h);
       },
       {false, {}, true, false, 1, "3"},
       [added] {
         Records file = added;
         // The rate is set before the erase, while the record is still at index 2; after the erase
         // it is at index 1.
         file[2][db::kRate] = "3";
         file.erase(file.begin() + 1);
         return file;
       }},
  });
}

// Closing asks while a deletion, or an update kept by an add, is unsaved.
TEST(UndoRedo, ClosingAsksAboutWhatIsUnsaved) {
  const std::pair<const char*, std::function<void(EditorHarness&)>> histories[] = {
      {"a deletion", [](EditorHarness& h) { deletePage(h, 3); }},
      {"an update, then an add",
       [](EditorHarness& h) {
         fixture::enterRateAndUpdate(h, 2, "7");
         add(h);
       }},
      {"a saved deletion undone",
       [](EditorHarness& h) {
         deletePage(h, 3);
         save(h);
         undo(h);
       }},
  };
  for (const auto& [name, history] : histories) {
    SCOPED_TRACE(name);
    EditorHarness h;
    h.start();
    history(h);
    // Counted after the history has run, since deletions and adds show boxes of their own; only
    // the one box that mayClose adds is checked.
    const size_t before = h.messages.shown.size();
    h.messages.answers = {MessageResult::Cancel};
    EXPECT_FALSE(h.editor->mayClose());
    ASSERT_EQ(h.messages.shown.size(), before + 1);
    EXPECT_EQ(h.messages.shown.back().text, editor::closeQuestion().text);
  }
}

// An add to a file that another program changed reads it again: a deletion not
// saved goes over where its record still holds what the editor read; where it
// does not, the add asks before it appends anything.
TEST(Delete, AnAddAfterAnotherProgramChangedTheFileCarriesTheDeletionOrAsks) {
  // These must be the exact bytes of page 3's line, letter case included. The deletion is unsaved,
  // so the line is still in the file when the test looks for it; if it were not found, replace
  // would throw for a position past the end.
  const std::string page3 = "leaf_worm,rmove_st,lt_mend,2,100,0,0,no_dispel,if_hp,30\r\n";
  const std::string theirLine =
      fixture::lineBytes({"LEAF_WORM", "IDLE_ST", "WP_STRIKE", "1", "1", "1", "1", "0", "0", "0"});
  struct Case {
    const char* name;
    bool rewritesPage3;    // else appends their line
    MessageResult answer;  // to the question about the deletion
    // What the add must lead to. With No, nothing is appended and the deletion stays unsaved. With
    // Yes, the line is appended and the deletion is given up, so the rewritten record stays in the
    // table.
    bool asked, appended, deletionKept;
  };
  const Case cases[] = {
      {"they appended a line", false, MessageResult::No, false, true, true},
      {"they rewrote the deleted record, no", true, MessageResult::No, true, false, true},
      {"they rewrote the deleted record, yes", true, MessageResult::Yes, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    h.start();
    const int32_t records = h.table().recordCount();
    deletePage(h, 3);
    std::string theirs = fixture::readBytes(h.databaseFile());
    if (c.rewritesPage3)
      theirs.replace(theirs.find(page3), page3.size(), theirLine);
    else
      theirs += theirLine;
    // Written after the deletion and before the add, so the add meets a file that differs from the
    // one the editor read.
    fixture::writeBytes(h.databaseFile(), theirs);
    h.messages.shown.clear();
    h.messages.answers = {MessageResult::Yes, c.answer};
    h.form.Command2.click();

    // The question names the deletion of page 3 in the window's words.
    const bool askedNow = h.messages.shown.size() >= 2 &&
                          h.messages.shown[1].defaultButton == MessageResult::No &&
                          h.messages.shown[1].text.find("ページ 3 の削除") != std::string::npos;
    EXPECT_EQ(askedNow, c.asked);
    const std::string file = fixture::readBytes(h.databaseFile());
    EXPECT_EQ(file.size() > theirs.size(), c.appended);
    EXPECT_EQ(h.editor->hasUnsavedChanges(), c.deletionKept);
    const int32_t theirsAdded = c.rewritesPage3 ? 0 : 1;
    // With R records before the deletion, the first case gives R + 1 + 1 - 1 = R + 1, the second R
    // + 0 + 0 - 1 = R - 1, and the third R + 0 + 1 - 0 = R + 1.
    EXPECT_EQ(h.table().recordCount(),
              records + theirsAdded + (c.appended ? 1 : 0) - (c.deletionKept ? 1 : 0));
    // The carried deletion must still reach the right line: the save takes page 3 out of the file
    // and leaves as many records there as the table has.
    if (c.deletionKept && c.appended) {
      h.form.MunFileSave.click();
      EXPECT_EQ(fixture::readBytes(h.databaseFile()).find(page3), std::string::npos);
      EXPECT_EQ(fileRecords(h).size(), static_cast<size_t>(h.table().recordCount()));
    }
  }
}

// An add clicked before the delete reads the file again when it ends, here while
// the delete question is open: the delete acts only on the record it asked about,
// and where the re-read put another record or other values in its place it
// deletes nothing and says why.
TEST(Delete, ARecordChangedUnderTheQuestionIsNotDeleted) {
  const std::string page1 = "BLUE_MOCHI,IDLE_ST,WP_STRIKE,5,";
  // Ends with the rate and its comma, so replacing exactly this many bytes changes the rate from
  // 500 to 555 and leaves the rest of the line alone.
  const std::string page2 = "STINGER,BERSERK_ST,FR_FIREBALL,3,500,";
  struct Case {
    const char* name;
    std::function<std::string(std::string)> theyChange;  // the file before the add
    bool deleted;
  };
  // Gives the offset and the length of a line, with its "\r\n" counted in: a line starting at 100
  // whose "\r\n" is at 140 has length 42. The line must end with "\r\n" for this sum to hold.
  const auto lineOf = [](const std::string& bytes, const std::string& start) {
    const size_t at = bytes.find(start);
    EXPECT_NE(at, std::string::npos) << start;
    return std::pair{at, bytes.find("\r\n", at) + 2 - at};
  };
  const Case cases[] = {
      {"the file is as the editor read it", [](std::string b) { return b; }, true},
      {"they appended a line",
       [](std::string b) {
         return b + fixture::lineBytes(
                        {"LEAF_WORM", "IDLE_ST", "WP_STRIKE", "1", "1", "1", "1", "0", "0", "0"});
       },
       true},
      {"they took out page 1: page 2 holds the next record",
       [&](std::string b) {
         const auto [at, size] = lineOf(b, page1);
         return b.erase(at, size);
       },
       false},
      {"they gave page 2 another rate",
       [&](std::string b) {
         return b.replace(lineOf(b, page2).first, page2.size(),
                          "STINGER,BERSERK_ST,FR_FIREBALL,3,555,");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness files;
    fixture::BoxesWhileAJobEnds boxes;
    boxes.under = "のレコードを削除します";
    ui::ScriptedBackgroundWork background;
    fixture::startHeld(files, boxes, background);
    ui::FrSkillNPC& form = files.form;
    editor::SkillEditor& editor = *files.editor;
    // Changed before the add is clicked, so the re-read held in the background brings in the other
    // program's version.
    fixture::writeBytes(files.databaseFile(),
                        c.theyChange(fixture::readBytes(files.databaseFile())));

    boxes.answers = {MessageResult::Yes};
    form.Command2.click();  // the add's append and re-read wait in the background
    ASSERT_FALSE(background.idle());
    form.Text0.userEdit(std::to_string(fixture::kOtherExactCodes));
    // Taken before the delete question, while the table still holds what the editor read first;
    // the re-read may replace it during the question.
    const db::SkillRecord asked =
        testsupport::recordAt(editor.table(), fixture::kOtherExactCodes + 1);
    boxes.answers = {MessageResult::Yes};
    // Lets the waiting append and re-read end while the question is still open, so the table can
    // change between asking and deleting. The check for idle after the click shows that this did
    // happen.
    boxes.meanwhile = [&] { background.finishAll(); };
    form.mnuEditDelete.click();
    ASSERT_TRUE(background.idle());

    // The table is the file as it is now, less the record asked about if deleted.
    Records expected = fileRecords(files);
    const int32_t record = fixture::kOtherExactCodes + 1;
    if (c.deleted) {
      // Confirms that the record about to leave the expected set is the one asked about. Table
      // records count from 1 and this set from 0, so page 2 is record 3 and index 2.
      ASSERT_EQ(expected[static_cast<size_t>(record - 1)][4], asked.rate);
      expected.erase(expected.begin() + (record - 1));
    }
    ASSERT_EQ(static_cast<size_t>(editor.table().recordCount()), expected.size());
    for (int32_t r = 1; r <= editor.table().recordCount(); ++r) {
      for (int f = 0; f < db::kSkillFieldCount; ++f)
        EXPECT_EQ(testsupport::fieldAt(editor.table(), r, f),
                  expected[static_cast<size_t>(r - 1)][static_cast<size_t>(f)])
            << "record " << r << " field " << f;
    }
    // The added line is already in the file, so a deletion that went through is the one thing left
    // to save.
    EXPECT_EQ(editor.hasUnsavedChanges(), c.deleted);
    EXPECT_EQ(boxes.shown.back().text,
              c.deleted ? editor::addedInformation().text : editor::deletionOvertaken(2).text);
    fixture::expectInvariants(form, editor.table());
  }
}

}  // namespace

// --- insert ------------------------------------------------------------------------

namespace {

// The standard records with the record of a page inserted after page after.
Records standardWithInserted(int32_t after, const fixture::Items& record) {
  Records records = fixture::standardSkillDatabase();
  // The header takes index 0, so after page 2 the new record goes in at index 3. After the last
  // page the position is end(), and the record is appended.
  records.insert(records.begin() + after + 1, record);
  return records;
}

fixture::Items itemsOf(const db::SkillRecord& record) {
  fixture::Items items;
  // The fields are taken in index order, which is also the order of the items in a file line, so
  // the result can be compared with what fileRecords reads.
  for (int f = 0; f < db::kSkillFieldCount; ++f) items.push_back(record[f]);
  return items;
}

}  // namespace

TEST(Insert, PutsTheWindowsValuesAfterTheShownRecordAndTheSaveWritesThemThere) {
  struct Case {
    const char* name;
    int32_t page;
  };
  const Case cases[] = {{"after the first page", fixture::kExactCodes},
                        {"after a middle page", fixture::kLinkOfEntry0},
                        {"after the last page", fixture::kStandardLastPage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness h;
    h.start();
    h.showPage(c.page);
    leaveWith(h.form.Text1P, "4321");  // not stored by an update: only the insert takes it
    // Read before the click, because the insert moves the window on to the new record's page.
    const db::SkillRecord values = editor::currentValues(h.form);
    const std::string rowAfter(h.form.List1N.entry(c.page + 1));
    ASSERT_TRUE(h.form.mnuEditInsert.enabled());
    h.form.mnuEditInsert.click();

    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 2);
    // Inserting after page 3 makes page 4, which is record 5, hence the page plus 2.
    EXPECT_EQ(testsupport::recordAt(h.table(), c.page + 2), values);
    EXPECT_EQ(h.form.Slider0.Max(), fixture::kStandardLastPage + 1);
    EXPECT_EQ(h.form.Text0.text(), std::to_string(c.page + 1)) << "the new record's page";
    EXPECT_EQ(h.form.List1N.count(), h.table().recordCount());
    EXPECT_EQ(h.form.List1N.listIndex(), c.page + 1);
    if (c.page < fixture::kStandardLastPage) {
      EXPECT_EQ(h.form.List1N.entry(c.page + 2), rowAfter) << "the rows after it move by one";
    }
    // The rows after the insertion change their number but not their values, so just the new row
    // is marked.
    EXPECT_EQ(markedRows(h.form.List1N), (std::vector<int32_t>{c.page + 1}));
    EXPECT_TRUE(h.form.window.modified());
    EXPECT_TRUE(h.form.mnuEditUndo.enabled());
    fixture::expectInvariants(h.form, h.table());
    EXPECT_EQ(fileRecords(h), fixture::standardSkillDatabase()) << "written only by the save";

    h.form.MunFileSave.click();
    EXPECT_EQ(fileRecords(h), standardWithInserted(c.page, itemsOf(values)));
    EXPECT_FALSE(h.form.window.modified());
    EXPECT_TRUE(markedRows(h.form.List1N).empty());
  }
}

TEST(Insert, UndoTakesItOutAndRedoPutsItBack) {
  EditorHarness h;
  h.start();
  h.showPage(fixture::kSmallLetters);
  h.form.mnuEditInsert.click();
  // The window was not edited, so the new record repeats the shown one: an insert accepts a
  // duplicate. The copy is kept to check that the redo restores the same values in the same place.
  const db::SkillRecord inserted = testsupport::recordAt(h.table(), fixture::kSmallLetters + 2);

  h.form.mnuEditUndo.click();
  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 1);
  EXPECT_EQ(h.form.List1N.count(), h.table().recordCount());
  EXPECT_TRUE(markedRows(h.form.List1N).empty());
  // The table matches the file again, so undoing an insert that was never saved leaves nothing to
  // save.
  EXPECT_FALSE(h.form.window.modified());
  fixture::expectInvariants(h.form, h.table());

  h.form.mnuEditRedo.click();
  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 2);
  EXPECT_EQ(testsupport::recordAt(h.table(), fixture::kSmallLetters + 2), inserted);
  EXPECT_EQ(h.form.Text0.text(), std::to_string(fixture::kSmallLetters + 1));
  EXPECT_EQ(markedRows(h.form.List1N), (std::vector<int32_t>{fixture::kSmallLetters + 1}));
  fixture::expectInvariants(h.form, h.table());

  h.form.MunFileSave.click();
  EXPECT_EQ(fileRecords(h), standardWithInserted(fixture::kSmallLetters, itemsOf(inserted)));
}

TEST(Insert, RefusesTheHeadersPlaceAndAValueTheFileCannotCarry) {
  EditorHarness h;
  h.start();
  // The argument is a record number, and the place after record 0 would be that of the header,
  // record 1. The menu is bypassed to ask for it directly.
  h.editor->edits().insertAfter(0);
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_EQ(h.messages.shown[0].text, editor::headerPlaceNotInsertable().text);

  h.showPage(fixture::kExactCodes);
  h.form.Text1F.focusIn();
  h.form.Text1F.userEdit("1,2");  // a comma would cut the line into other items
  h.form.Text1F.focusOut();
  h.form.mnuEditInsert.click();
  // One box more than after the first refusal: the insert gives its reason once and leaves both
  // the table and the modified state alone.
  ASSERT_EQ(h.messages.shown.size(), 2u);
  EXPECT_NE(h.messages.shown[1].text.find("レコードは挿入していません"), std::string::npos);
  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 1);
  EXPECT_FALSE(h.form.window.modified());
}

// Another program's change of the file meets an insert as it meets an update: the
// add reads the file again and the inserted record stays after the record it
// followed, unsaved, until the save writes it there.
TEST(Insert, StaysAfterItsRecordWhenAnotherProgramChangedTheFile) {
  EditorHarness h;
  h.start();
  h.showPage(fixture::kOtherExactCodes);
  h.form.Text1P.setText("5555");
  h.form.mnuEditInsert.click();
  const db::SkillRecord inserted = testsupport::recordAt(h.table(), fixture::kOtherExactCodes + 2);
  const fixture::Items theirs = {"LEAF_WORM", "IDLE_ST", "WP_STRIKE", "1", "1",
                                 "1",         "1",       "0",         "0", "0"};
  fixture::writeBytes(h.databaseFile(),
                      fixture::readBytes(h.databaseFile()) + fixture::lineBytes(theirs));
  // The add takes its values from the window, so page 1 is shown to make the added record differ
  // from the inserted one.
  h.showPage(1);
  const db::SkillRecord added = editor::currentValues(h.form);
  h.messages.answers = {MessageResult::Yes, MessageResult::Yes};
  h.form.Command2.click();

  EXPECT_EQ(testsupport::recordAt(h.table(), fixture::kOtherExactCodes + 2), inserted);
  // The standard set has kStandardLastPage + 1 records with its header; the inserted, the other
  // program's and the added record make it plus 4.
  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 4);
  EXPECT_EQ(markedRows(h.form.List1N), (std::vector<int32_t>{fixture::kOtherExactCodes + 1}));
  EXPECT_TRUE(h.form.window.modified());
  h.form.MunFileSave.click();
  Records expected = standardWithInserted(fixture::kOtherExactCodes, itemsOf(inserted));
  // The other program's line was in the file before the add appended its own, so it comes first;
  // the inserted record goes to its place further up only with the save.
  expected.push_back(theirs);
  expected.push_back(itemsOf(added));
  EXPECT_EQ(fileRecords(h), expected);
}
