// The commands while their file work runs in the background: a save writes the
// table as it stood when it was clicked, commands clicked meanwhile wait and run
// afterwards, nothing is written twice, failures are told as when the work runs at
// once, and the window is told that it is busy.
#include <gtest/gtest.h>

#include "editor/commands/busy_hints.h"
#include "editor_harness.h"
#include "journal/journal_folder.h"
#include "journal/placement.h"
#include "records_by_number.h"

namespace {

namespace fs = std::filesystem;
using fixture::EditorHarness;

// An editor whose background work waits until the test lets it run.
struct HeldEditor : EditorHarness {
  // journalled: the editor keeps its journal in a folder of the test's own.
  explicit HeldEditor(bool journalled = false) {
    background = &work;
    if (journalled) journalFolder = dir / "journals";
    start();
  }
  // What the journal gives back at the next start.
  std::vector<db::RecordChange> journalled() const {
    const fs::path file =
        journalFolder / journal::journalFileName(journal::databaseRealPath(databaseFile()));
    if (!fs::exists(file)) return {};
    return journal::netChanges(journal::readJournal(fixture::readBytes(file)).entries);
  }
  void updateRate(int32_t page, const char* rate) {
    showPage(page);
    form.Text1P.focusIn();
    form.Text1P.userEdit(rate);
    form.Text1P.focusOut();
    form.Command1.click();
  }
  std::string file() const { return fixture::readBytes(databaseFile()); }
  // A save is two tasks: the check that nobody else changed the file, then the write.
  void finishOneSave() {
    ASSERT_TRUE(work.finishNext());
    ASSERT_TRUE(work.finishNext());
  }
  // The file as save writes the standard data with these rates (page, rate).
  static std::string savedWith(std::initializer_list<std::pair<int32_t, const char*>> rates) {
    fixture::Records records = fixture::standardSkillDatabase();
    for (const auto& [page, rate] : rates) records[static_cast<size_t>(page)][db::kRate] = rate;
    std::string bytes;
    for (const fixture::Items& items : records) bytes += fixture::lineBytes(items);
    return bytes;
  }

  ui::ScriptedBackgroundWork work;
};

TEST(BackgroundSave, WritesTheTableAsItStoodWhenClicked) {
  HeldEditor h;
  const std::string loaded = h.file();
  h.updateRate(1, "111");
  h.form.MunFileSave.click();
  EXPECT_EQ(h.file(), loaded) << "written before the background work ran";
  EXPECT_TRUE(h.editor->commands().busy());
  EXPECT_EQ(h.form.window.busyHint(), editor::kSavingHint);

  // Updates while it is written go into the table, not into this save.
  h.updateRate(1, "222");
  h.updateRate(2, "333");
  h.finishOneSave();
  EXPECT_EQ(h.file(), HeldEditor::savedWith({{1, "111"}}));
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), "222");
  EXPECT_TRUE(h.editor->commands().hasUnsavedChanges());
  EXPECT_FALSE(h.editor->commands().busy());
  EXPECT_EQ(h.form.window.busyHint(), "");
  EXPECT_TRUE(h.work.idle());
  EXPECT_TRUE(h.messages.shown.empty());

  h.form.Command3.click();
  h.work.finishAll();
  EXPECT_EQ(h.file(), HeldEditor::savedWith({{1, "222"}, {2, "333"}}));
  EXPECT_FALSE(h.editor->commands().hasUnsavedChanges());
}

// Another program changed the file: the question comes on the window's thread
// after the check and before anything is written; cancel writes nothing.
TEST(BackgroundSave, TheQuestionAboutAnotherProgramComesBeforeTheWrite) {
  for (const ui::MessageResult answer : {ui::MessageResult::Overwrite, ui::MessageResult::Cancel}) {
    SCOPED_TRACE(int(answer));
    HeldEditor h;
    h.updateRate(1, "123");
    const std::string theirs = h.file() + fixture::lineBytes(fixture::standardHeader());
    fixture::writeBytes(h.databaseFile(), theirs);
    h.messages.answers = {answer};
    h.form.Command3.click();
    EXPECT_TRUE(h.messages.shown.empty());
    ASSERT_TRUE(h.work.finishNext());
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].buttons, ui::MessageButtons::OverwriteCancel);
    EXPECT_EQ(h.file(), theirs) << "written before the answer";
    const bool overwrite = answer == ui::MessageResult::Overwrite;
    EXPECT_EQ(h.work.pending(), overwrite ? 1u : 0u);
    h.work.finishAll();
    EXPECT_EQ(h.file(), overwrite ? HeldEditor::savedWith({{1, "123"}}) : theirs);
    EXPECT_EQ(h.editor->commands().hasUnsavedChanges(), !overwrite);
    EXPECT_FALSE(h.editor->commands().busy());
  }
}

// Saves clicked while one is written run once after it, and only when there is
// something the running one did not write.
TEST(BackgroundSave, SavesClickedMeanwhileWaitAndAreNotWrittenTwice) {
  struct Case {
    const char* name;
    bool updateMeanwhile;
    size_t tasksAfterFirst;  // the waiting save, or nothing
    std::string fileAfterAll;
  };
  const Case cases[] = {
      {"nothing new", false, 0, HeldEditor::savedWith({{1, "111"}})},
      {"an update meanwhile", true, 1, HeldEditor::savedWith({{1, "111"}, {2, "444"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldEditor h;
    h.updateRate(1, "111");
    h.form.MunFileSave.click();
    if (c.updateMeanwhile) h.updateRate(2, "444");
    h.form.MunFileSave.click();  // Ctrl+W, then the button, while it is written
    h.form.Command3.click();
    EXPECT_EQ(h.work.pending(), 1u);
    h.finishOneSave();
    EXPECT_EQ(h.work.pending(), c.tasksAfterFirst);
    EXPECT_EQ(h.editor->commands().busy(), c.tasksAfterFirst > 0);
    h.work.finishAll();
    EXPECT_EQ(h.file(), c.fileAfterAll);
    EXPECT_FALSE(h.editor->commands().busy());
    EXPECT_TRUE(h.messages.shown.empty());
  }
}

// An add clicked while a save is written asks only once the save is done, and
// appends to the saved file.
TEST(BackgroundSave, AnAddClickedMeanwhileRunsAfterIt) {
  HeldEditor h;
  h.updateRate(1, "111");
  h.form.Command3.click();
  h.showPage(2);
  h.form.Command2.click();
  EXPECT_TRUE(h.messages.shown.empty()) << "asked while the save was running";
  h.messages.answers = {ui::MessageResult::Yes};
  h.work.finishAll();
  ASSERT_EQ(h.messages.shown.size(), 2u);  // the question, the information
  fixture::Items added = fixture::standardSkillDatabase()[2];
  EXPECT_EQ(h.file(), HeldEditor::savedWith({{1, "111"}}) + fixture::lineBytes(added));
  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 2);
  EXPECT_EQ(h.form.Text0.text(), std::to_string(fixture::kStandardLastPage + 1));
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), "111");
  fixture::expectInvariants(h.form, h.table());
}

// A failing save tells exactly what it tells when it runs at once, after the
// work, and keeps the table; whoever waited learns that it failed.
TEST(BackgroundSave, AFailureIsToldAsWithoutBackgroundWork) {
  auto failingSave = [](EditorHarness& h) {
    h.showPage(1);
    h.form.Command1.click();
    // A folder in place of the file: no save can replace it.
    fs::remove(h.databaseFile());
    fs::create_directory(h.databaseFile());
  };
  EditorHarness direct;
  direct.start();
  failingSave(direct);
  direct.form.Command3.click();
  ASSERT_EQ(direct.messages.shown.size(), 1u);

  HeldEditor h;
  failingSave(h);
  std::vector<bool> outcomes;
  h.editor->commands().saveThen([&](bool saved) { outcomes.push_back(saved); });
  bool idleAfter = false;
  h.editor->commands().whenIdle([&] { idleAfter = h.messages.shown.size() == 1; });
  EXPECT_TRUE(h.messages.shown.empty());
  h.work.finishAll();
  ASSERT_EQ(h.messages.shown.size(), 1u);
  const std::string dataDir = direct.data.string(), heldDir = h.data.string();
  std::string expected = direct.messages.shown[0].text;
  for (size_t at = expected.find(dataDir); at != std::string::npos;
       at = expected.find(dataDir, at + heldDir.size()))
    expected.replace(at, dataDir.size(), heldDir);
  EXPECT_EQ(h.messages.shown[0].text, expected);
  EXPECT_EQ(h.messages.shown[0].title, direct.messages.shown[0].title);
  EXPECT_EQ(h.messages.shown[0].icon, ui::MessageIcon::Exclamation);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_TRUE(idleAfter) << "the waiting part ran before the failure was told";
  EXPECT_TRUE(h.editor->commands().hasUnsavedChanges());
  EXPECT_FALSE(h.editor->commands().busy());
}

// What closing the window relies on: saveThen tells the outcome once written,
// whenIdle runs at once when nothing runs.
TEST(BackgroundSave, SaveThenAndWhenIdleTellTheEnd) {
  HeldEditor h;
  int idleRuns = 0;
  h.editor->commands().whenIdle([&] { ++idleRuns; });
  EXPECT_EQ(idleRuns, 1);
  h.updateRate(1, "555");
  std::vector<bool> outcomes;
  h.editor->commands().saveThen([&](bool saved) {
    outcomes.push_back(saved);
    EXPECT_EQ(fixture::readBytes(h.databaseFile()), HeldEditor::savedWith({{1, "555"}}));
  });
  h.editor->commands().whenIdle([&] { ++idleRuns; });
  EXPECT_EQ(idleRuns, 1);
  EXPECT_TRUE(outcomes.empty());
  h.work.finishAll();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(idleRuns, 2);
  EXPECT_FALSE(h.editor->commands().hasUnsavedChanges());
}

// Closing while a save is written waits for it; "save and close" closes once the
// save has written every update, and never after a failed one.
TEST(BackgroundSave, ClosingWaitsForTheSave) {
  struct Case {
    const char* name;
    bool saveRunning;  // a save clicked before the close, or chosen in the question
    bool failing;
    int closesAgain;
  };
  const Case cases[] = {
      {"running save", true, false, 1},
      {"save chosen on closing", false, false, 1},
      {"save chosen on closing fails", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldEditor h;
    h.updateRate(1, "777");
    if (c.failing) {
      fs::remove(h.databaseFile());
      fs::create_directory(h.databaseFile());
    }
    if (c.saveRunning) h.form.Command3.click();
    h.messages.answers = {ui::MessageResult::Save};
    int closes = 0;
    EXPECT_FALSE(h.editor->mayClose([&] { closes += h.editor->mayClose() ? 1 : 0; }));
    EXPECT_EQ(h.messages.shown.size(), c.saveRunning ? 0u : 1u) << "asked while saving";
    EXPECT_EQ(h.work.pending(), 1u);
    h.work.finishAll();
    EXPECT_EQ(closes, c.closesAgain);
    if (!c.failing) {
      EXPECT_EQ(h.file(), HeldEditor::savedWith({{1, "777"}}));
    }
    EXPECT_EQ(h.editor->commands().hasUnsavedChanges(), c.failing);
  }
}

// The editor may go while its work is still held; the late finishing part does nothing.
TEST(BackgroundSave, AFinishingPartAfterTheEditorWentDoesNothing) {
  HeldEditor h;
  h.updateRate(1, "666");
  h.form.Command3.click();
  ASSERT_TRUE(h.work.finishNext());  // the check; the write is under way
  h.editor.reset();
  h.work.finishAll();
  EXPECT_EQ(h.file(), HeldEditor::savedWith({{1, "666"}}));
  EXPECT_TRUE(h.messages.shown.empty());

  // Gone before the check finished: nothing is written.
  HeldEditor early;
  const std::string loaded = early.file();
  early.updateRate(1, "667");
  early.form.Command3.click();
  early.editor.reset();
  early.work.finishAll();
  EXPECT_EQ(early.file(), loaded);
}

}  // namespace

namespace {

// What the window shows after an add, taken whole so that two editors compare.
struct Display {
  std::vector<std::string> rows;
  std::vector<db::SkillRecord> records;
  std::string page, preview, rate;
  int32_t pageMax = 0, selectedRow = 0;
  bool operator==(const Display&) const = default;
};

Display displayOf(const EditorHarness& h) {
  Display d;
  for (int32_t i = 0; i < h.form.List1N.count(); ++i) d.rows.emplace_back(h.form.List1N.entry(i));
  for (int32_t r = 1; r <= h.table().recordCount(); ++r)
    d.records.push_back(testsupport::recordAt(h.table(), r));
  d.page = h.form.Text0.text();
  d.preview = h.form.Label1NA.caption();
  d.rate = h.form.Text1P.text();
  d.pageMax = h.form.Slider0.Max();
  d.selectedRow = h.form.List1N.listIndex();
  return d;
}

void PrintTo(const Display& d, std::ostream* out) {
  *out << d.rows.size() << " rows, page " << d.page << ", preview " << d.preview;
}

// Which notifications the record list gave its view.
struct RowNotices {
  explicit RowNotices(ui::ListBox& list) {
    list.setObserver([this](ui::Property p) {
      if (p == ui::Property::Entries) ++rebuilt;
      if (p == ui::Property::EntriesAppended) ++appended;
    });
  }
  int rebuilt = 0, appended = 0;
};

}  // namespace

// An add to a file that holds exactly what the editor knew (or last wrote) appends
// the record to the table and one row to the list, without reading the file again;
// the display is the one a reload gives (here: the same history where a rewrite of the file with
// the same bytes makes the editor read it again).
TEST(AddWithoutReload, ShowsWhatAReloadShows) {
  struct Case {
    const char* name;
    std::function<void(HeldEditor&)> before;  // what happened before the add
    bool inPlace;
    bool keepsAnUpdate = false;  // rate 999 on page 2, not saved yet
  };
  const Case cases[] = {
      {"fresh load", [](HeldEditor&) {}, true},
      {"an update not saved", [](HeldEditor& h) { h.updateRate(2, "999"); }, true, true},
      {"a second add",
       [](HeldEditor& h) {
         h.showPage(3);
         h.form.Command2.click();
         h.work.finishAll();
       },
       true},
      {"an updated record saved",
       [](HeldEditor& h) {
         h.updateRate(1, "31");
         h.form.Combo1N.userSelect(3);
         h.form.Command1.click();
         h.form.Command3.click();
         h.work.finishAll();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Display shown[2];
    for (const bool rewritten : {false, true}) {
      HeldEditor h;
      c.before(h);
      if (rewritten) {
        // Another program writes the very same bytes: the editor cannot know them.
        const std::string bytes = h.file();
        fs::remove(h.databaseFile());
        fixture::writeBytes(h.databaseFile(), bytes);
      }
      h.showPage(fixture::kOtherExactCodes);
      const RowNotices notices(h.form.List1N);
      const size_t before = h.messages.shown.size();
      h.form.Command2.click();
      h.work.finishAll();
      ASSERT_EQ(h.messages.shown.size(), before + 2);  // the question, the information
      const bool inPlace = c.inPlace && !rewritten;
      EXPECT_EQ(notices.rebuilt, inPlace ? 0 : 1);
      EXPECT_EQ(notices.appended, inPlace ? 1 : 0);
      EXPECT_EQ(h.editor->commands().hasUnsavedChanges(), c.keepsAnUpdate);
      fixture::expectInvariants(h.form, h.table());
      shown[rewritten] = displayOf(h);

      // What the editor now knows is the file: a save asks nothing and writes it
      // back, with the update not saved yet.
      std::string file = h.file();
      if (c.keepsAnUpdate) {
        const std::string loadedRate = "STINGER,BERSERK_ST,FR_FIREBALL,3,500,";
        ASSERT_NE(file.find(loadedRate), std::string::npos);
        file.replace(file.find(loadedRate), loadedRate.size(),
                     "STINGER,BERSERK_ST,FR_FIREBALL,3,999,");
      }
      h.form.Command1.click();
      h.form.Command3.click();
      h.work.finishAll();
      EXPECT_EQ(h.messages.shown.size(), before + 2) << "a question or a failure";
      EXPECT_EQ(h.file(), file);
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0].rows.front(), "monsterLink  skillId");
    EXPECT_EQ(shown[0].rows.back(), "STINGER  FR_FIREBALL");
    EXPECT_EQ(shown[0].page, std::to_string(shown[0].records.size() - 1));
  }
}

// Another program appended a line after the load: the add reads the file again,
// so the table holds that line too, and the new record is the last page.
TEST(AddWithoutReload, AFileChangedByAnotherProgramIsReadAgain) {
  HeldEditor h;
  const fixture::Items theirs{"LEAF_WORM", "IDLE_ST", "WP_STRIKE", "1", "1",
                              "1",         "1",       "0",         "0", "0"};
  fixture::writeBytes(h.databaseFile(), h.file() + fixture::lineBytes(theirs));
  h.showPage(fixture::kExactCodes);
  h.form.Command2.click();
  ASSERT_TRUE(h.work.finishNext());  // the append
  EXPECT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 1) << "changed before OK";
  EXPECT_EQ(h.form.window.busyHint(), editor::kReloadingHint);
  h.work.finishAll();
  const int32_t count = h.table().recordCount();
  ASSERT_EQ(count, fixture::kStandardLastPage + 3);
  EXPECT_EQ(testsupport::fieldAt(h.table(), count - 1, db::kMonsterLink), "LEAF_WORM");
  EXPECT_EQ(testsupport::fieldAt(h.table(), count, db::kMonsterLink), "BLUE_MOCHI");
  EXPECT_EQ(h.form.Text0.text(), std::to_string(count - 1));
  EXPECT_EQ(h.form.List1N.entry(count - 2), "LEAF_WORM  WP_STRIKE");
  EXPECT_EQ(h.form.window.busyHint(), "");
  fixture::expectInvariants(h.form, h.table());
}

namespace {

enum class During { UpdateOfTheirRecord, UpdateOfAnother, Deletion };

struct DuringReread {
  const char* name;
  During edit;
  ui::MessageResult answer;  // to a question about what cannot be placed
  bool asked;
  const char* page2Rate;  // afterwards
  const char* page1Rate;
  bool readAgain;  // the table is the file's (with the new record), not the one before
};

class EditsDuringTheAddsReread : public testing::TestWithParam<DuringReread> {};

// Another program rewrote page 2; an add with nothing unsaved appends at once and
// reads the file again, and while it reads, the user changes the table. When the
// reading ends the change is placed onto the file as read, or named in a question
// whose No keeps the table as it was; the journal holds what is unsaved.
TEST_P(EditsDuringTheAddsReread, AreKeptAndRebasedOrAskedAbout) {
  const DuringReread& c = GetParam();
  HeldEditor h(true);
  std::string bytes = h.file();
  const std::string page2 = "STINGER,BERSERK_ST,FR_FIREBALL,3,500,";
  bytes.replace(bytes.find(page2), page2.size(), "STINGER,BERSERK_ST,FR_FIREBALL,3,555,");
  fixture::writeBytes(h.databaseFile(), bytes);
  const int32_t before = h.table().recordCount();
  h.showPage(fixture::kExactCodes);
  h.form.Command2.click();
  ASSERT_TRUE(h.work.finishNext());  // the append
  EXPECT_EQ(h.form.window.busyHint(), editor::kReloadingHint);
  switch (c.edit) {
    case During::UpdateOfTheirRecord:
      h.updateRate(2, "888");
      break;
    case During::UpdateOfAnother:
      h.updateRate(1, "888");
      break;
    case During::Deletion:
      h.editor->document().removeAt(3 + 1);  // page 3
      break;
  }
  h.messages.shown.clear();
  h.messages.answers = {c.answer};
  h.work.finishAll();
  ASSERT_EQ(h.messages.shown.size(), c.asked ? 1u : 0u);
  if (c.asked) {
    EXPECT_NE(h.messages.shown[0].text.find("ページ 2 の更新: "), std::string::npos);
    EXPECT_NE(h.messages.shown[0].text.find("500 → 888"), std::string::npos)
        << h.messages.shown[0].text;
  }
  const int32_t deleted = c.edit == During::Deletion ? 1 : 0;
  EXPECT_EQ(h.table().recordCount(), (c.readAgain ? before + 1 : before) - deleted);
  EXPECT_EQ(testsupport::fieldAt(h.table(), 3, db::kRate), c.page2Rate);
  EXPECT_EQ(testsupport::fieldAt(h.table(), 2, db::kRate), c.page1Rate);
  if (c.edit == During::Deletion) {
    EXPECT_EQ(testsupport::fieldAt(h.table(), 4, db::kMonsterLink), "NOBODY");  // page 4 moved up
  }
  EXPECT_EQ(h.editor->hasUnsavedChanges(), !c.asked || c.answer == ui::MessageResult::No);
  EXPECT_FALSE(h.editor->commands().busy());
  const std::vector<db::RecordChange> unsaved = h.editor->document().unsavedChanges();
  EXPECT_EQ(h.journalled(), unsaved);
  h.showPage(1);  // an update leaves the preview line as it was until a page is shown
  fixture::expectInvariants(h.form, h.table());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditsDuringTheAddsReread,
    testing::Values(DuringReread{"AnUpdateOfTheRecordTheyRewroteAskedAndKept",
                                 During::UpdateOfTheirRecord, ui::MessageResult::No, true, "888",
                                 "1000", false},
                    DuringReread{"AnUpdateOfTheRecordTheyRewroteAskedAndLost",
                                 During::UpdateOfTheirRecord, ui::MessageResult::Yes, true, "555",
                                 "1000", true},
                    DuringReread{"AnUpdateOfAnotherRecordPlaced", During::UpdateOfAnother,
                                 ui::MessageResult::No, false, "555", "888", true},
                    DuringReread{"ADeletionPlaced", During::Deletion, ui::MessageResult::No, false,
                                 "555", "1000", true}),
    [](const testing::TestParamInfo<DuringReread>& info) { return std::string(info.param.name); });

}  // namespace
