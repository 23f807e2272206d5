// The work a killed editor leaves in its journal comes back at the next start:
// restore, discard or Escape; a file changed since takes only the updates whose
// record still holds what they were made on; a bad journal is set aside and named;
// a save or 保存せずに閉じる clears the journal, a failed save keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>

#include "db/file_identity.h"
#include "db/identify_file.h"
#include "editor/commands/work_recovery.h"
#include "editor_harness.h"
#include "journal/journal_folder.h"
#include "journal/journal_format.h"
#include "ui/background_work.h"

namespace {

namespace fs = std::filesystem;
using editor::RecoveryOutcome;
using fixture::EditorHarness;
using ui::MessageResult;

constexpr int32_t kPageA = fixture::kExactCodes;    // record 2
constexpr int32_t kPageB = fixture::kSmallLetters;  // record 4

// Editors one after the other on one data folder and one journal folder, as the
// program is started again after it was killed.
struct Sessions {
  Sessions() { first.journalFolder = first.dir / "state" / "skill-npc-editor"; }

  // A new editor on the same files; the one before it ends without closing (a kill
  // leaves the journal as the editor left it: every entry is written at once).
  EditorHarness& next() {
    if (current) current->editor.reset();
    later.push_back(std::make_unique<EditorHarness>());
    current = later.back().get();
    current->data = first.data;
    current->journalFolder = first.journalFolder;
    current->start();
    return *current;
  }
  EditorHarness& start() {
    first.start();
    current = &first;
    return first;
  }
  fs::path journalFile() const {
    return first.journalFolder /
           journal::journalFileName(journal::databaseRealPath(first.databaseFile()));
  }
  std::vector<std::string> journalFolderNames() const {
    return fs::exists(first.journalFolder) ? testsupport::listNames(first.journalFolder)
                                           : std::vector<std::string>{};
  }

  EditorHarness first;
  EditorHarness* current = nullptr;
  std::vector<std::unique_ptr<EditorHarness>> later;
};

void updateRate(EditorHarness& h, int32_t page, const char* rate) {
  h.showPage(page);
  h.form.Text1P.userEdit(rate);
  h.form.Command1.click();
}

// Session one: two updates, then the editor is killed.
void twoUpdatesThenKilled(Sessions& s) {
  EditorHarness& h = s.start();
  EXPECT_EQ(h.editor->offerRecovery(), RecoveryOutcome::NoJournal);
  updateRate(h, kPageA, "1111");
  updateRate(h, kPageB, "4444");
  EXPECT_TRUE(fs::exists(s.journalFile()));
}

std::string rateOf(EditorHarness& h, int32_t page) {
  return h.table().record(page + 1).rate;
}

bool mentions(const ui::Message& m, const std::string& text) {
  return m.text.find(text) != std::string::npos;
}

struct FileChange {
  const char* name;
  std::function<void(EditorHarness&)> change;  // what another program did meanwhile
  bool pageBRestored;
};

TEST(Recovery, RestorePutsBackTheUpdatesTheFileStillAllows) {
  const FileChange changes[] = {
      {"file unchanged", [](EditorHarness&) {}, true},
      {"file appended to",
       [](EditorHarness& h) {
         std::string bytes = fixture::readBytes(h.databaseFile());
         bytes += fixture::lineBytes(
             {"LEAF_WORM", "IDLE_ST", "WP_STRIKE", "1", "1", "1", "1", "0", "0", "0"});
         fixture::writeBytes(h.databaseFile(), bytes);
       },
       true},
      {"record of page B rewritten",
       [](EditorHarness& h) {
         fixture::Records records = fixture::standardSkillDatabase();
         records[kPageB][db::kRate] = "777";  // records[0] is the header
         fixture::writeItemFile(h.databaseFile(), records);
       },
       false},
  };
  for (const FileChange& c : changes) {
    SCOPED_TRACE(c.name);
    Sessions s;
    twoUpdatesThenKilled(s);
    c.change(s.first);
    const std::string fileBefore = fixture::readBytes(s.first.databaseFile());

    EditorHarness& h = s.next();
    h.messages.answers = {MessageResult::Save};  // 復元する
    ASSERT_EQ(h.editor->offerRecovery(), RecoveryOutcome::Restored);
    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_TRUE(mentions(h.messages.shown[0], "2 件")) << h.messages.shown[0].text;
    EXPECT_EQ(rateOf(h, kPageA), "1111");
    EXPECT_EQ(h.form.Text1P.text(), "1111");  // the shown page shows what came back
    EXPECT_EQ(rateOf(h, kPageB), c.pageBRestored ? "4444" : "777");
    EXPECT_TRUE(h.editor->hasUnsavedChanges());
    EXPECT_TRUE(h.form.MunFileSave.enabled());
    EXPECT_EQ(fixture::readBytes(h.databaseFile()), fileBefore);  // nothing written yet
    if (!c.pageBRestored) {
      // Named in a message, page and values, and kept in a file next to the journal.
      ASSERT_EQ(h.messages.shown.size(), 2u);
      const ui::Message& unplaced = h.messages.shown[1];
      EXPECT_TRUE(mentions(unplaced, "ページ " + std::to_string(kPageB))) << unplaced.text;
      EXPECT_TRUE(mentions(unplaced, "4444"));
      const auto names = s.journalFolderNames();
      const auto kept = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.find(".unplaced-") != std::string::npos;
      });
      ASSERT_NE(kept, names.end());
      EXPECT_TRUE(mentions(unplaced, *kept));
      const std::string keptBytes = fixture::readBytes(s.first.journalFolder / *kept);
      EXPECT_NE(keptBytes.find("4444"), std::string::npos);
      // Only what did not come back: page A's update is in the table, named nowhere here.
      EXPECT_EQ(keptBytes.find("1111"), std::string::npos) << keptBytes;
      // (Not the digits alone: the kept file's name, which the message gives, may hold them.)
      EXPECT_FALSE(mentions(unplaced, "→ 1111")) << unplaced.text;
      EXPECT_FALSE(mentions(unplaced, "ページ " + std::to_string(kPageA) + " ")) << unplaced.text;
      EXPECT_TRUE(mentions(unplaced, "戻さなかったこれらの変更を次のファイルに残しました"));
      EXPECT_EQ(unplaced.title, "戻せなかった変更");
    }

    // Killed again before saving: the restored updates are still in the journal.
    EditorHarness& again = s.next();
    again.messages.answers = {MessageResult::Save};
    ASSERT_EQ(again.editor->offerRecovery(), RecoveryOutcome::Restored);
    EXPECT_TRUE(mentions(again.messages.shown[0], c.pageBRestored ? "2 件" : "1 件"));
    EXPECT_EQ(again.messages.shown.size(), 1u);  // nothing unplaced the second time

    // The save writes them and clears the journal: the next start asks nothing.
    again.form.MunFileSave.click();
    EXPECT_FALSE(again.editor->hasUnsavedChanges());
    EXPECT_FALSE(fs::exists(s.journalFile()));
    EditorHarness& last = s.next();
    EXPECT_EQ(last.editor->offerRecovery(), RecoveryOutcome::NoJournal);
    EXPECT_TRUE(last.messages.shown.empty());
    EXPECT_EQ(rateOf(last, kPageA), "1111");
    EXPECT_EQ(rateOf(last, kPageB), c.pageBRestored ? "4444" : "777");
  }
}

// The table's records in order, each by its page in the standard file, with
// "=rate" where its rate is another: "1=1111", "2", "4" … (An update writes the
// codes as the field editors show them, in capitals.)
std::vector<std::string> recordsNow(const db::SkillTable& table) {
  const fixture::Records standard = fixture::standardSkillDatabase();
  auto same = [](std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::toupper(static_cast<unsigned char>(x)) ==
             std::toupper(static_cast<unsigned char>(y));
    });
  };
  std::vector<std::string> pages;
  for (int32_t record = 2; record <= table.recordCount(); ++record) {
    const db::SkillRecord values = table.record(record);
    std::string page = "?";
    for (size_t p = 1; p < standard.size(); ++p) {
      if (same(standard[p][0], values[0]) && same(standard[p][1], values[1]) &&
          same(standard[p][2], values[2]) && same(standard[p][3], values[3])) {
        page = std::to_string(p);
        if (values[db::kRate] != standard[p][db::kRate]) page += "=" + values[db::kRate];
      }
    }
    pages.push_back(page);
  }
  return pages;
}

// The standard pages 1 … 11 but those left out, with the rates given.
std::vector<std::string> standardPages(std::vector<int32_t> without,
                                       std::vector<std::pair<int32_t, std::string>> rates = {}) {
  std::vector<std::string> pages;
  for (int32_t p = 1; p <= fixture::kStandardLastPage; ++p) {
    if (std::find(without.begin(), without.end(), p) != without.end()) continue;
    std::string page = std::to_string(p);
    for (const auto& [ratePage, rate] : rates)
      if (ratePage == p) page += "=" + rate;
    pages.push_back(page);
  }
  return pages;
}

// The standard pages with one more record after page after, named as recordsNow names it.
std::vector<std::string> insertedAfter(int32_t after, const std::string& inserted) {
  std::vector<std::string> pages = standardPages({});
  pages.insert(pages.begin() + after, inserted);
  return pages;
}

void removePage(EditorHarness& h, int32_t page) {
  h.editor->document().removeAt(page + 1);
}

struct JournalledEdits {
  const char* name;
  std::function<void(EditorHarness&)> edits;  // before the kill
  const char* counted;                        // what the next start's question counts
  std::vector<std::string> restored;
  std::vector<std::string> afterUndo = {};  // once the restored edits are saved, one undo
};

// One value put into the rate of every BLUE_MOCHI record (すべて置換).
void replaceMochiRates(EditorHarness& h) {
  ui::FindForm& w = h.form.findWindow;
  w.text.userEdit("BLUE_MOCHI");
  w.field.userSelect(1 + db::kMonsterLink);
  w.replaceField.userSelect(db::kRate);
  w.replaceText.userEdit("2222");
  h.messages.answers = {MessageResult::Yes};
  w.replaceAll.click();
  h.messages.shown.clear();
}
// Deletions, undo and redo, inserts and replacements reach the journal through
// the document and come back
// at the next start: restored, restored again after a second kill, then saved.
TEST(Recovery, DeletionsUndoAndRedoAreJournalledAndRestored) {
  const std::vector<std::string> mochiRatesReplaced = standardPages(
      {}, {{1, "2222"}, {6, "2222"}, {7, "2222"}, {9, "2222"}, {10, "2222"}, {11, "2222"}});
  const JournalledEdits cases[] = {
      {"a deletion", [](EditorHarness& h) { removePage(h, kPageB); }, "(削除したレコード 1 件)",
       standardPages({kPageB})},
      {"an update, then a deletion undone, redone and undone again",
       [](EditorHarness& h) {
         updateRate(h, kPageA, "1111");
         removePage(h, kPageB);
         h.editor->document().undo();
         h.editor->document().redo();
         h.editor->document().undo();
       },
       "(変更したレコード 1 件)", standardPages({}, {{kPageA, "1111"}})},
      {"a deletion saved, then undone",
       [](EditorHarness& h) {
         removePage(h, kPageB);
         h.editor->commands().save();
         h.editor->document().undo();
       },
       "(変更したレコード 1 件)", standardPages({}), standardPages({kPageB})},
      {"a deletion saved and undone, beside a deletion and an update",
       [](EditorHarness& h) {
         removePage(h, kPageB);
         h.editor->commands().save();
         h.editor->document().undo();
         removePage(h, 2);
         updateRate(h, kPageA, "1111");
       },
       "(変更したレコード 2 件、削除したレコード 1 件)", standardPages({2}, {{kPageA, "1111"}}),
       standardPages({}, {{kPageA, "1111"}})},
      {"a deletion undone, beside an update",
       [](EditorHarness& h) {
         updateRate(h, kPageA, "1111");
         removePage(h, kPageB);
         h.editor->document().undo();
       },
       "(変更したレコード 1 件)", standardPages({}, {{kPageA, "1111"}})},
      {"a deletion undone and redone",
       [](EditorHarness& h) {
         removePage(h, kPageB);
         h.editor->document().undo();
         h.editor->document().redo();
       },
       "(削除したレコード 1 件)", standardPages({kPageB})},
      {"an update undone, beside another",
       [](EditorHarness& h) {
         updateRate(h, kPageA, "1111");
         updateRate(h, kPageB, "4444");
         h.editor->document().undo();
       },
       "(変更したレコード 1 件)", standardPages({}, {{kPageA, "1111"}})},
      {"an update undone and redone",
       [](EditorHarness& h) {
         updateRate(h, kPageB, "4444");
         h.editor->document().undo();
         h.editor->document().redo();
       },
       "(変更したレコード 1 件)", standardPages({}, {{kPageB, "4444"}})},
      {"an update, then its record deleted",
       [](EditorHarness& h) {
         updateRate(h, kPageB, "4444");
         removePage(h, kPageB);
       },
       "(削除したレコード 1 件)", standardPages({kPageB}), standardPages({}, {{kPageB, "4444"}})},
      {"two deletions, the later page first",
       [](EditorHarness& h) {
         removePage(h, 5);
         removePage(h, 2);
       },
       "(削除したレコード 2 件)", standardPages({2, 5}), standardPages({2})},
      {"a deletion saved, then an update of the record that took its place",
       [](EditorHarness& h) {
         removePage(h, 2);
         h.editor->commands().save();
         updateRate(h, 2, "4444");  // the standard page 3, record 3 of the file now
       },
       "(変更したレコード 1 件)", standardPages({2}, {{3, "4444"}}), standardPages({2})},
      {"a record inserted after page A with its own rate",
       [](EditorHarness& h) {
         h.showPage(kPageA);
         h.form.Text1P.setText("5555");
         h.form.mnuEditInsert.click();
       },
       "(変更したレコード 1 件)", insertedAfter(kPageA, "1=5555"), standardPages({})},
      {"one value put into the rate of every BLUE_MOCHI record", replaceMochiRates,
       "(変更したレコード 6 件)", mochiRatesReplaced},
      {"that replacement, then a record inserted after a replaced page",
       [](EditorHarness& h) {
         replaceMochiRates(h);
         h.showPage(kPageA);
         h.form.Text1P.setText("5555");
         h.form.mnuEditInsert.click();
       },
       "(変更したレコード 7 件)",
       [&] {
         std::vector<std::string> pages = mochiRatesReplaced;
         pages.insert(pages.begin() + kPageA, "1=5555");
         return pages;
       }()},
  };
  for (const JournalledEdits& c : cases) {
    SCOPED_TRACE(c.name);
    Sessions s;
    EditorHarness& first = s.start();
    EXPECT_EQ(first.editor->offerRecovery(), RecoveryOutcome::NoJournal);
    c.edits(first);
    const std::vector<std::string> made = recordsNow(first.table());
    ASSERT_EQ(made, c.restored);
    const std::string fileBefore = fixture::readBytes(s.first.databaseFile());

    for (int session = 0; session < 2; ++session) {  // restored, then killed again
      EditorHarness& h = s.next();
      h.messages.answers = {MessageResult::Save};
      ASSERT_EQ(h.editor->offerRecovery(), RecoveryOutcome::Restored);
      ASSERT_EQ(h.messages.shown.size(), 1u);  // nothing unplaced
      if (session == 0) {
        EXPECT_TRUE(mentions(h.messages.shown[0], c.counted)) << h.messages.shown[0].text;
        EXPECT_EQ(h.messages.shown[0].title, "保存されなかった作業の復元");
      }
      EXPECT_EQ(recordsNow(h.table()), c.restored);
      EXPECT_EQ(h.form.List1N.count(), h.table().recordCount());
      fixture::expectInvariants(h.form, h.table());
      EXPECT_EQ(fixture::readBytes(h.databaseFile()), fileBefore);
    }
    EditorHarness& h = *s.current;
    EXPECT_TRUE(h.editor->hasUnsavedChanges());
    h.form.MunFileSave.click();
    EXPECT_FALSE(h.editor->hasUnsavedChanges());
    EXPECT_FALSE(fs::exists(s.journalFile()));
    if (!c.afterUndo.empty()) {
      EXPECT_TRUE(h.editor->document().undo());  // what came back is an edit like any
      EXPECT_EQ(recordsNow(h.table()), c.afterUndo);
      h.editor->commands().giveUpUnsaved();  // 保存せずに閉じる
      EXPECT_FALSE(fs::exists(s.journalFile()));
    }
    EditorHarness& last = s.next();
    EXPECT_EQ(last.editor->offerRecovery(), RecoveryOutcome::NoJournal);
    EXPECT_EQ(recordsNow(last.table()), c.restored);  // the file as the save wrote it
  }
}

// Around a change of the file itself the journal starts again from the new file:
// a reload after an add holds the updates carried onto it, and a save that wrote
// a removal while more changes were made journals those by the new file's numbers.
TEST(Recovery, ChangesAroundAChangeOfTheFileAreJournalledByTheNewFile) {
  {
    SCOPED_TRACE("an add after another program appended");
    Sessions s;
    EditorHarness& h = s.start();
    updateRate(h, kPageA, "1111");
    std::string bytes = fixture::readBytes(h.databaseFile());
    bytes += fixture::lineBytes(
        {"LEAF_WORM", "IDLE_ST", "WP_STRIKE", "1", "1", "1", "1", "0", "0", "0"});
    fixture::writeBytes(h.databaseFile(), bytes);
    h.showPage(kPageB);
    h.messages.answers = {MessageResult::Yes, MessageResult::Ok};
    h.form.Command2.click();  // read again: the update carried onto the new table
    ASSERT_EQ(h.table().recordCount(), fixture::kStandardLastPage + 3);
    EXPECT_EQ(rateOf(h, kPageA), "1111");

    EditorHarness& again = s.next();
    again.messages.answers = {MessageResult::Save};
    ASSERT_EQ(again.editor->offerRecovery(), RecoveryOutcome::Restored);
    EXPECT_TRUE(mentions(again.messages.shown.at(0), "1 件")) << again.messages.shown[0].text;
    EXPECT_EQ(again.messages.shown.size(), 1u);
    EXPECT_EQ(rateOf(again, kPageA), "1111");
    EXPECT_EQ(again.table().recordCount(), fixture::kStandardLastPage + 3);
  }
  {
    SCOPED_TRACE("a save that wrote a removal, with changes made while it ran");
    ui::ScriptedBackgroundWork background;  // outlives the editors
    Sessions s;
    s.first.background = &background;
    EditorHarness& h = s.start();
    removePage(h, 2);
    h.editor->commands().save();  // the snapshot: page 2 gone, nothing else
    updateRate(h, 6, "6666");     // the standard page 7
    removePage(h, 3);             // the standard page 4
    background.finishAll();
    EXPECT_TRUE(h.editor->hasUnsavedChanges());
    EXPECT_EQ(recordsNow(h.table()), standardPages({2, 4}, {{7, "6666"}}));

    EditorHarness& again = s.next();
    again.messages.answers = {MessageResult::Save};
    ASSERT_EQ(again.editor->offerRecovery(), RecoveryOutcome::Restored);
    EXPECT_EQ(again.messages.shown.size(), 1u);  // nothing unplaced
    EXPECT_EQ(recordsNow(again.table()), standardPages({2, 4}, {{7, "6666"}}));
  }
}

// What the delays of pages 3, 6 and 8 (LT_MEND's, 0, 10 and 10 in the standard file)
// read now.
std::vector<std::string> mendDelays(EditorHarness& h) {
  std::vector<std::string> delays;
  for (const int32_t page : {3, 6, 8}) delays.push_back(h.table().record(page + 1).delay);
  return delays;
}

// Session one: page A's rate set to 1111, then the delays of LT_MEND replaced by
// 2000 (すべて置換, answered はい).
void updateThenReplace(EditorHarness& h) {
  EXPECT_EQ(h.editor->offerRecovery(), RecoveryOutcome::NoJournal);
  updateRate(h, kPageA, "1111");
  fixture::prepareReplacement(h, "LT_MEND", db::kSkillId, db::kDelay, "2000");
  h.messages.answers = {MessageResult::Yes};
  h.form.findWindow.replaceAll.click();
  ASSERT_EQ(mendDelays(h), (std::vector<std::string>{"2000", "2000", "2000"}));
}

// すべて置換 is one entry of the journal: the next start gives it back whole, with
// the update before it; its undo and redo are journalled too, and a record another
// program changed meanwhile is left out alone, named.
TEST(Recovery, AReplacementComesBackWholeAndItsUndoAndRedoAreJournalled) {
  struct Case {
    const char* name;
    std::function<void(EditorHarness&)> after;      // what the session did after it
    std::function<void(EditorHarness&)> elsewhere;  // another program, after the kill
    std::vector<std::string> delays;
    const char* counted;
  };
  const std::vector<std::string> before = {"0", "10", "10"};
  const std::vector<std::string> replaced = {"2000", "2000", "2000"};
  auto nothing = [](EditorHarness&) {};
  auto undo = [](EditorHarness& h) { h.form.mnuEditUndo.click(); };
  const Case cases[] = {
      {"replaced", nothing, nothing, replaced, "4 件"},
      {"replaced, then undone", undo, nothing, before, "1 件"},
      {"undone, then redone",
       [](EditorHarness& h) {
         h.form.mnuEditUndo.click();
         h.form.mnuEditRedo.click();
       },
       nothing, replaced, "4 件"},
      {"page 6 changed by another program",
       nothing,
       [](EditorHarness& h) {
         fixture::Records records = fixture::standardSkillDatabase();
         records[6][db::kRate] = "777";  // records[0] is the header
         fixture::writeItemFile(h.databaseFile(), records);
       },
       {"2000", "10", "2000"},
       "4 件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sessions s;
    EditorHarness& h = s.start();
    ASSERT_NO_FATAL_FAILURE(updateThenReplace(h));
    c.after(h);
    c.elsewhere(s.first);

    EditorHarness& next = s.next();
    next.messages.answers = {MessageResult::Save};  // 復元する
    ASSERT_EQ(next.editor->offerRecovery(), RecoveryOutcome::Restored);
    EXPECT_TRUE(mentions(next.messages.shown[0], c.counted)) << next.messages.shown[0].text;
    EXPECT_EQ(rateOf(next, kPageA), "1111");
    EXPECT_EQ(mendDelays(next), c.delays);
    const bool leftOut = next.messages.shown.size() > 1;
    EXPECT_EQ(leftOut, c.delays[1] == "10" && c.delays[0] == "2000");
    if (leftOut) {
      EXPECT_TRUE(mentions(next.messages.shown[1], "ページ 6")) << next.messages.shown[1].text;
    }
  }
}

// A replacement restored onto the very file it was made on comes back as the one
// step it was, and the journal, which holds it already, is left as it is; a step
// back takes the replacement back whole, the update before it stays. A replaced
// record changed again afterwards comes back with both changes, through the
// journal written anew. Either way the next start gives back what the window held.
TEST(Recovery, AReplacementRestoredOntoItsFileIsOneStepAndTheJournalStaysAsItIs) {
  struct Case {
    const char* name;
    std::function<void(EditorHarness&)> after;  // what the session did after it
    bool oneStep;  // the journal as it was, and the replacement one step back
  };
  const std::vector<std::string> before = {"0", "10", "10"};
  const Case cases[] = {
      {"replaced", [](EditorHarness&) {}, true},
      {"a replaced record updated afterwards", [](EditorHarness& h) { updateRate(h, 6, "5555"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sessions s;
    EditorHarness& h = s.start();
    ASSERT_NO_FATAL_FAILURE(updateThenReplace(h));
    c.after(h);
    const auto recordsKilled = recordsNow(h.table());
    h.editor->syncJournal();
    const std::string journalBefore = fixture::readBytes(s.journalFile());

    EditorHarness& next = s.next();
    next.messages.answers = {MessageResult::Save};  // 復元する
    ASSERT_EQ(next.editor->offerRecovery(), RecoveryOutcome::Restored);
    EXPECT_EQ(next.messages.shown.size(), 1u);  // nothing left out
    EXPECT_EQ(recordsNow(next.table()), recordsKilled);
    next.editor->syncJournal();
    EXPECT_EQ(fixture::readBytes(s.journalFile()) == journalBefore, c.oneStep);

    next.form.mnuEditUndo.click();
    if (c.oneStep) {
      EXPECT_EQ(mendDelays(next), before);
      EXPECT_EQ(rateOf(next, kPageA), "1111");
      next.form.mnuEditUndo.click();
      EXPECT_EQ(rateOf(next, kPageA), "1000");
      next.form.mnuEditRedo.click();
    }
    EXPECT_TRUE(next.editor->hasUnsavedChanges());
    const auto recordsStepped = recordsNow(next.table());

    EditorHarness& again = s.next();
    again.messages.answers = {MessageResult::Save};
    ASSERT_EQ(again.editor->offerRecovery(), RecoveryOutcome::Restored);
    EXPECT_EQ(recordsNow(again.table()), recordsStepped);
  }
}

TEST(Recovery, DiscardRemovesTheJournalAndEscapeKeepsItForTheNextStart) {
  {
    SCOPED_TRACE("discard");
    Sessions s;
    twoUpdatesThenKilled(s);
    EditorHarness& h = s.next();
    h.messages.answers = {MessageResult::Discard};
    EXPECT_EQ(h.editor->offerRecovery(), RecoveryOutcome::Discarded);
    EXPECT_EQ(rateOf(h, kPageA), "1000");
    EXPECT_FALSE(h.editor->hasUnsavedChanges());
    EXPECT_FALSE(fs::exists(s.journalFile()));
    EXPECT_EQ(s.next().editor->offerRecovery(), RecoveryOutcome::NoJournal);
  }
  {
    SCOPED_TRACE("Escape");
    Sessions s;
    twoUpdatesThenKilled(s);
    const std::string journalBefore = fixture::readBytes(s.journalFile());
    EditorHarness& h = s.next();
    h.messages.answers = {MessageResult::Cancel};
    EXPECT_EQ(h.editor->offerRecovery(), RecoveryOutcome::Kept);
    EXPECT_EQ(rateOf(h, kPageA), "1000");  // the file as it is
    EXPECT_FALSE(h.editor->hasUnsavedChanges());
    EXPECT_EQ(fixture::readBytes(s.journalFile()), journalBefore);
    // This session's own work follows the kept entries; its save goes back to them.
    updateRate(h, fixture::kLevel8, "8888");
    h.form.MunFileSave.click();
    EXPECT_EQ(fixture::readBytes(s.journalFile()), journalBefore);
    EditorHarness& later = s.next();
    later.messages.answers = {MessageResult::Cancel};
    EXPECT_EQ(later.editor->offerRecovery(), RecoveryOutcome::Kept);
    EXPECT_TRUE(mentions(later.messages.shown.at(0), "(変更したレコード 2 件)"));
  }
  {
    // After Escape, the next session's changes join the kept ones: the question
    // after it counts each record once, and the restore gives each its last values.
    SCOPED_TRACE("Escape, then changes of the next session");
    Sessions s;
    twoUpdatesThenKilled(s);  // pages A and B
    EditorHarness& h = s.next();
    h.messages.answers = {MessageResult::Cancel};
    EXPECT_EQ(h.editor->offerRecovery(), RecoveryOutcome::Kept);
    updateRate(h, kPageA, "2222");    // the same record, on the same bytes
    updateRate(h, kPageB, "4444");    // what the kept journal holds already
    removePage(h, fixture::kLevel8);  // one of its own
    EditorHarness& later = s.next();
    later.messages.answers = {MessageResult::Save};
    EXPECT_EQ(later.editor->offerRecovery(), RecoveryOutcome::Restored);
    EXPECT_TRUE(
        mentions(later.messages.shown.at(0), "(変更したレコード 2 件、削除したレコード 1 件)"))
        << later.messages.shown.at(0).text;
    EXPECT_EQ(later.messages.shown.size(), 1u);  // nothing unplaced
    EXPECT_EQ(rateOf(later, kPageA), "2222");
    EXPECT_EQ(rateOf(later, kPageB), "4444");
    EXPECT_EQ(later.table().recordCount(), fixture::kStandardLastPage);  // one page deleted
  }
}

TEST(Recovery, SavingOrClosingWithoutSavingClearsTheJournalAndAFailedSaveKeepsIt) {
  {
    SCOPED_TRACE("保存せずに閉じる");
    Sessions s;
    twoUpdatesThenKilled(s);
    EditorHarness& h = *s.current;
    h.messages.answers = {MessageResult::Discard};
    EXPECT_TRUE(h.editor->mayClose());
    EXPECT_FALSE(fs::exists(s.journalFile()));
  }
  {
    SCOPED_TRACE("a failed save");
    Sessions s;
    twoUpdatesThenKilled(s);
    EditorHarness& h = *s.current;
    // The file became a folder: the save fails and says why.
    const std::string bytes = fixture::readBytes(h.databaseFile());
    fs::remove(h.databaseFile());
    fs::create_directory(h.databaseFile());
    h.form.MunFileSave.click();
    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_TRUE(h.editor->hasUnsavedChanges());
    const auto reading = journal::readJournal(fixture::readBytes(s.journalFile()));
    EXPECT_EQ(reading.entries.size(), 2u);
    // Once the cause is gone the save works and the journal goes.
    fs::remove(h.databaseFile());
    fixture::writeBytes(h.databaseFile(), bytes);
    h.messages.answers = {MessageResult::Overwrite};
    h.form.MunFileSave.click();
    EXPECT_FALSE(h.editor->hasUnsavedChanges());
    EXPECT_FALSE(fs::exists(s.journalFile()));
  }
}

struct BadJournal {
  const char* name;
  std::function<std::string(const std::string& journal, const db::FileIdentity& file)> bytes;
  const char* said;  // in the message that names the set-aside file
  RecoveryOutcome outcome = RecoveryOutcome::NoJournal;
};

TEST(Recovery, AJournalThatDoesNotReadAsOneIsSetAsideAndNamed) {
  const BadJournal bad[] = {
      {"damaged in the middle",
       [](const std::string& j, const db::FileIdentity&) {
         std::string b = j;
         b[b.size() / 2] ^= 0x21;
         return b;
       },
       "壊れて"},
      {"truncated in its header",
       [](const std::string& j, const db::FileIdentity&) { return j.substr(0, 20); }, "途中"},
      {"made by hand",
       [](const std::string&, const db::FileIdentity&) { return "page 1 rate 5\n"; },
       "ではありません"},
      {"of another database",
       [](const std::string&, const db::FileIdentity& file) {
         return journal::encodeHeader({"/elsewhere/skill_npc_db.txt", file, 1}) +
                journal::encodeEntry({journal::ChangeKind::Update, 1, 2, {}, {}});
       },
       "別のデータベース"},
      {"huge",
       [](const std::string& j, const db::FileIdentity&) {
         return j + std::string(journal::kLargestJournal, '\0');
       },
       "大きすぎて"},
      {"record numbers the file does not have",
       [](const std::string& j, const db::FileIdentity&) {
         db::SkillRecord none;
         return j + journal::encodeEntry({journal::ChangeKind::Update, 5, 999, none, none});
       },
       "無いレコード", RecoveryOutcome::SetAside},
  };
  for (const BadJournal& c : bad) {
    SCOPED_TRACE(c.name);
    Sessions s;
    twoUpdatesThenKilled(s);
    const std::string journalBytes = fixture::readBytes(s.journalFile());
    const std::string written = c.bytes(journalBytes, db::identifyFile(s.first.databaseFile()));
    fixture::writeBytes(s.journalFile(), written);
    EditorHarness& h = s.next();
    EXPECT_EQ(h.editor->offerRecovery(), c.outcome);
    ASSERT_EQ(h.messages.shown.size(), 1u);  // the set-aside message, no question
    const ui::Message& told = h.messages.shown[0];
    EXPECT_TRUE(mentions(told, c.said)) << told.text;
    EXPECT_EQ(rateOf(h, kPageA), "1000");
    EXPECT_FALSE(fs::exists(s.journalFile()));
    const auto names = s.journalFolderNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(mentions(told, names[0]));
    EXPECT_EQ(fixture::readBytes(s.first.journalFolder / names[0]), written);
    // The editor works on and journals anew.
    updateRate(h, kPageA, "2222");
    EXPECT_EQ(journal::readJournal(fixture::readBytes(s.journalFile())).entries.size(), 1u);
  }
}

TEST(Recovery, ATornLastEntryIsDroppedAndTheOnesBeforeItAreOffered) {
  Sessions s;
  twoUpdatesThenKilled(s);
  std::string bytes = fixture::readBytes(s.journalFile());
  bytes.resize(bytes.size() - 7);  // the second entry's write was cut short
  fixture::writeBytes(s.journalFile(), bytes);
  EditorHarness& h = s.next();
  h.messages.answers = {MessageResult::Save};
  EXPECT_EQ(h.editor->offerRecovery(), RecoveryOutcome::Restored);
  EXPECT_TRUE(mentions(h.messages.shown.at(0), "1 件"));
  EXPECT_EQ(rateOf(h, kPageA), "1111");
  EXPECT_EQ(rateOf(h, kPageB), "100");  // as the file holds it
}

TEST(Recovery, AJournalFolderThatIsALinkIsNotUsedAndTheMessageSaysSo) {
  Sessions s;
  fs::create_directories(s.first.dir / "elsewhere");
  fs::create_directories(s.first.journalFolder.parent_path());
  fs::create_directory_symlink(s.first.dir / "elsewhere", s.first.journalFolder);
  EditorHarness& h = s.start();
  updateRate(h, kPageA, "1111");
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_TRUE(mentions(h.messages.shown[0], "リンク")) << h.messages.shown[0].text;
  EXPECT_EQ(rateOf(h, kPageA), "1111");  // the update itself is made
  updateRate(h, kPageB, "4444");
  EXPECT_EQ(h.messages.shown.size(), 1u);  // told once
  EXPECT_TRUE(testsupport::listNames(s.first.dir / "elsewhere").empty());
}

// An update made after a deletion not saved is journalled by its record's number
// in the file, so that the next start puts it back on that record. (The deletion
// itself is not journalled: the journal holds updates.)
TEST(Recovery, AnUpdateAfterADeletionComesBackWithTheDeletion) {
  Sessions s;
  EditorHarness& h = s.start();
  EXPECT_EQ(h.editor->offerRecovery(), RecoveryOutcome::NoJournal);
  h.showPage(1);
  h.messages.answers = {MessageResult::Yes};
  h.form.mnuEditDelete.click();  // page 1 goes; page 1 is now the file's page 2
  updateRate(h, 1, "2468");
  EXPECT_EQ(rateOf(h, 1), "2468");
  const int32_t recordsLeft = h.editor->table().recordCount();

  // Both come back: the deletion, and the update on the record that took its page.
  EditorHarness& again = s.next();
  again.messages.answers = {MessageResult::Save};  // 復元する
  ASSERT_EQ(again.editor->offerRecovery(), RecoveryOutcome::Restored);
  EXPECT_EQ(again.editor->table().recordCount(), recordsLeft);
  EXPECT_EQ(rateOf(again, 1), "2468");
  EXPECT_EQ(rateOf(again, 2), fixture::standardSkillDatabase()[3][db::kRate]);
}

}  // namespace

namespace {

// Saves while the restore question is open, then answers 復元する.
class SaveWhileAsked final : public ui::MessageBoxes {
 public:
  MessageResult show(const ui::Message& message) override {
    shown.push_back(message);
    if (editor && message.title == "保存されなかった作業の復元") {
      busyWhileAsked = editor->commands().busy();
      editor->commands().save();  // as データベースへ保存 runs it
      savedWhileAsked = !editor->hasUnsavedChanges() && fs::exists(file) &&
                        fixture::readBytes(file).find("1111") != std::string::npos;
      return MessageResult::Save;
    }
    return message.defaultButton;
  }
  editor::SkillEditor* editor = nullptr;
  fs::path file;
  bool busyWhileAsked = false, savedWhileAsked = false;
  std::vector<ui::Message> shown;
};

// The restore holds the file as a save or an add does: a save asked for while its
// question is open waits, and writes what came back once the restore has ended.
TEST(Recovery, ASaveAskedForDuringTheQuestionWaitsForTheRestore) {
  Sessions s;
  twoUpdatesThenKilled(s);
  s.first.editor.reset();
  EditorHarness h;
  h.data = s.first.data;
  SaveWhileAsked messages;
  ui::InlineBackgroundWork work;
  h.editor =
      std::make_unique<editor::SkillEditor>(h.form, messages, h.data, work, s.first.journalFolder);
  h.editor->startup();
  messages.editor = h.editor.get();
  messages.file = h.databaseFile();
  EXPECT_EQ(h.editor->offerRecovery(), RecoveryOutcome::Restored);
  EXPECT_TRUE(messages.busyWhileAsked);
  EXPECT_FALSE(messages.savedWhileAsked) << "the save ran before the restore";
  // The save ran once the restore had ended: the file holds what came back.
  EXPECT_FALSE(h.editor->hasUnsavedChanges());
  const std::string file = fixture::readBytes(h.databaseFile());
  EXPECT_NE(file.find("1111"), std::string::npos);
  EXPECT_NE(file.find("4444"), std::string::npos);
  EXPECT_FALSE(fs::exists(s.journalFile()));
  h.editor.reset();  // before the messages and the work it was made with
}

}  // namespace
