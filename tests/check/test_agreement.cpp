// What the check says is what the editor does: for every page of a data set, the
// real editor (form, handlers and commands, in-process) shows the page after a page
// with other values, and for every finding its field shows what the finding says
// is shown, and leaving the box and pressing "更新" stores what the finding says is
// stored; every other field, and every page without a finding, is stored as the file
// holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "check_fixture.h"
#include "db/skill_database.h"
#include "db/skill_record.h"
#include "rules/field_rules.h"
#include "rules/fields.h"

#include "editor/form/field_bindings.h"
#include "editor/form/page_navigation.h"
#include "editor/skill_editor.h"
#include "editor_harness.h"
#include "records_by_number.h"
#include "sample_data.h"
#include "test_files.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace {

using check::Finding;
using check::Kind;
using namespace db;

// The visible list that shows a field, or nullptr for a box.
const ui::ListBox* labelListOf(const ui::FrSkillNPC& f, int field) {
  const editor::FieldBinding& row = editor::fieldBinding(field);
  return row.labelList ? &(f.*row.labelList) : nullptr;
}

// The box the user edits a field in, or nullptr for a field shown by a list.
ui::TextBox* boxOf(ui::FrSkillNPC& f, int field) {
  const editor::FieldBinding& row = editor::fieldBinding(field);
  return row.labelList ? nullptr : &(f.*row.valueBox);
}

// The findings of the skill database by page.
std::map<int32_t, std::vector<Finding>> findingsByPage(const std::filesystem::path& folder) {
  std::map<int32_t, std::vector<Finding>> byPage;
  for (const Finding& f : checkfixture::checkFolder(folder).findings)
    if (f.file == db::kSkillDatabaseFile) byPage[f.page].push_back(f);
  return byPage;
}

class Agreement {
 public:
  // The editor on folder, with the records of the file's pages deleted (このレコードを削除,
  // answered はい) before any page is checked: page p then shows a later page of the
  // file, whose findings it must agree with.
  explicit Agreement(const std::filesystem::path& folder, std::vector<int32_t> deletedPages = {})
      : byPage_(findingsByPage(folder)) {
    editor_ = std::make_unique<editor::SkillEditor>(form_, messages_, folder);
    editor_->startup();
    for (int32_t r = 1; r <= editor_->table().recordCount(); ++r) {
      file_.push_back(testsupport::recordAt(editor_->table(), r));
      filePage_.push_back(rules::pageOfRecord(r));
    }
    std::sort(deletedPages.begin(), deletedPages.end(), std::greater<>());
    for (int32_t page : deletedPages) {
      messages_.answers = {ui::MessageResult::Yes};
      editor_->edits().deleteRecord(rules::recordOfPage(page));
      file_.erase(file_.begin() + page);
      filePage_.erase(filePage_.begin() + page);
    }
    EXPECT_EQ(editor_->table().recordCount(), static_cast<int32_t>(file_.size()));
  }

  size_t pagesWithFindings() const { return byPage_.size(); }
  int32_t lastPage() const { return static_cast<int32_t>(file_.size()) - 1; }
  editor::SkillEditor& editor() { return *editor_; }
  // The page of the file that page shows.
  int32_t filePage(int32_t page) const { return filePage_[static_cast<size_t>(page)]; }
  const std::map<int32_t, std::vector<Finding>>& findings() const { return byPage_; }

  void checkPage(int32_t page) {
    SCOPED_TRACE("page " + std::to_string(page) + ", the file's page " +
                 std::to_string(filePage(page)));
    const SkillRecord& record = file_[static_cast<size_t>(page)];
    ASSERT_TRUE(showAfterOtherValues(page, record));
    const auto found = byPage_.find(filePage(page));
    const std::vector<Finding> findings =
        found == byPage_.end() ? std::vector<Finding>{} : found->second;

    // What the window shows, and the boxes left as the user leaves them.
    bool refused = false;
    std::map<int, const Finding*> byField;
    for (const Finding& f : findings) {
      SCOPED_TRACE(std::string(check::codeOf(f.kind)) + " " + std::string(fieldName(f.field)));
      EXPECT_EQ(f.value, record[f.field]);
      if (f.kind == Kind::UnwritableValue) {
        refused = true;
        continue;
      }
      byField[f.field] = &f;
      if (const ui::ListBox* labels = labelListOf(form_, f.field)) {
        EXPECT_EQ(labels->text(), f.shown);
        if (f.field == kMonsterLink) {
          EXPECT_EQ(form_.Combo1ID.text(), f.detail);
        }
      } else {
        ui::TextBox* box = boxOf(form_, f.field);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), f.shown);
      }
    }
    for (const editor::FieldBinding& row : editor::kFieldBindings) {
      ui::TextBox* box = boxOf(form_, row.field);
      if (!box) continue;
      box->focusIn();
      box->focusOut();
    }

    // What an update stores. A field shown by a list whose finding says the window
    // holds another value is one the user did not touch: the update names it in its
    // question first, as the finding says, and the default answer keeps the value the
    // file holds; answered 画面の値で更新 it stores what the finding says. The boxes the
    // user left are the user's values and ask nothing; nor does a code that its list
    // spells in other letter case, which the update stores as the list spells it.
    std::vector<int> rewritten;
    for (const auto& [field, f] : byField)
      if (!boxOf(form_, field) && f->kind != Kind::CaseOnlyMatch) rewritten.push_back(field);
    const auto isRewritten = [&](int field) {
      return std::find(rewritten.begin(), rewritten.end(), field) != rewritten.end();
    };
    for (const bool keep : {true, false}) {
      SCOPED_TRACE(keep ? "the default answer" : "画面の値で更新");
      const size_t messagesBefore = messages_.shown.size();
      if (!keep) messages_.answers = {ui::MessageResult::Discard};
      form_.Command1.click();
      messages_.answers.clear();
      const SkillRecord stored = testsupport::recordAt(editor_->table(), rules::recordOfPage(page));
      if (refused) {
        EXPECT_EQ(messages_.shown.size(), messagesBefore + 1);  // the update says why
        EXPECT_EQ(stored, record);
        return;
      }
      ASSERT_EQ(messages_.shown.size(), messagesBefore + (rewritten.empty() ? 0 : 1));
      if (!rewritten.empty()) {
        EXPECT_EQ(messages_.shown.back().defaultButton, ui::MessageResult::Save);
        const std::string& question = messages_.shown.back().text;
        for (int field = 0; field < kSkillFieldCount; ++field) {
          const bool named = question.find("・" + std::string(rules::fieldCaption(field)) + ":") !=
                             std::string::npos;
          EXPECT_EQ(named, isRewritten(field)) << fieldName(field) << "\n" << question;
        }
      }
      for (int field = 0; field < kSkillFieldCount; ++field) {
        const auto f = byField.find(field);
        const std::string& expected =
            f == byField.end() || (keep && isRewritten(field)) ? record[field] : f->second->stored;
        EXPECT_EQ(stored[field], expected) << fieldName(field);
      }
    }
  }

 private:
  // Shows page after a page whose value boxes all hold other texts, and whose level
  // is another row, so that each of the page's values runs its rule.
  bool showAfterOtherValues(int32_t page, const SkillRecord& record) {
    for (int32_t other = 1; other <= lastPage(); ++other) {
      if (other == page) continue;
      form_.Text0.userEdit(std::to_string(other));
      if (anyValueBoxHolds(record) ||
          form_.Combo1C.listIndex() == rules::levelSelection(record.skillLevel))
        continue;
      form_.Text0.userEdit(std::to_string(page));
      return form_.Text0.text() == std::to_string(page);
    }
    ADD_FAILURE() << "no page with other values to come from";
    return false;
  }

  // A value box of a field shown by a list already holds the record's value.
  bool anyValueBoxHolds(const SkillRecord& record) const {
    for (const editor::FieldBinding& row : editor::kFieldBindings)
      if (row.valueBox && row.labelList && (form_.*row.valueBox).text() == record[row.field])
        return true;
    return false;
  }

  ui::FrSkillNPC form_;
  ui::ScriptedMessageBoxes messages_;
  std::unique_ptr<editor::SkillEditor> editor_;
  std::map<int32_t, std::vector<Finding>> byPage_;
  std::vector<SkillRecord> file_;  // index r - 1: record r as the file holds it
  std::vector<int32_t> filePage_;  // index r - 1: the file's page of record r
};

TEST(Agreement, EditorShowsAndStoresWhatEveryFindingSays) {
  testsupport::TempDir generated;
  sample::writeSampleData(generated.path(), {1500, 300, 120, 21});
  // The editor's standard set, with one more record of each kind the generator
  // lacks, and clean records to page from.
  testsupport::TempDir standard;
  fixture::Records database = fixture::standardSkillDatabase();
  for (const fixture::Items& r : std::vector<fixture::Items>{
           {"STINGER", "RUSH_ST", "WP_STRIKE", "abc", "x", "20000", "3600001", "0", "0", " 7 "},
           {"LEAF_WORM", "ANGRY_ST", "WP_STRIKE", "05", " 100", "0", "0", "0", "IF_HP", "\"q"},
           {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "-4", "1", "2", "3", "0", "0", "0"},
           {"LEAF_WORM", "DEAD_ST", "FR_FIREBALL", "2.5", "3", "4", "5", "NO_DISPEL", "IF_HP", "1"},
           {"STINGER", "RUSH_ST", "MB_CALLPACK", "1", "6", "7", "8", "0", "IF_SLAVENUM", "2"},
           // Numbers in full width, as an input method types them.
           {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "1", "１２３", "－５", "３６０００００１", "0",
            "0", "４"},
       })
    database.push_back(r);
  checkfixture::writeStandardFolder(standard.path(), database);

  for (const std::filesystem::path& folder : {generated.path(), standard.path()}) {
    Agreement agreement(folder);
    EXPECT_GT(agreement.pagesWithFindings(), 4u);
    for (int32_t page = 1; page <= agreement.lastPage(); ++page) agreement.checkPage(page);
  }
}

// Records deleted in the editor: the pages after them move up, and each still shows
// what the findings of its record say. The save writes the file without them, and
// the check of the saved file finds the same on the pages that moved up.
TEST(Agreement, HoldsWithRecordsDeletedAndAfterTheirSave) {
  testsupport::TempDir folder;
  sample::writeSampleData(folder.path(), {400, 300, 120, 21});
  std::vector<int32_t> deleted{1, 2, 57, 58, 200, 399};
  Agreement agreement(folder.path(), deleted);
  EXPECT_GT(agreement.pagesWithFindings(), 4u);
  for (int32_t page = 1; page <= agreement.lastPage(); ++page) agreement.checkPage(page);

  // The checks above stored each page anew (as the findings say); the save is made
  // by an editor that only deleted.
  testsupport::TempDir fresh;
  sample::writeSampleData(fresh.path(), {400, 300, 120, 21});
  Agreement unchanged(fresh.path(), deleted);
  unchanged.editor().commands().save();
  const auto saved = findingsByPage(fresh.path());
  std::map<int32_t, std::vector<Finding>> expected;
  for (int32_t page = 1; page <= unchanged.lastPage(); ++page) {
    const auto found = unchanged.findings().find(unchanged.filePage(page));
    if (found != unchanged.findings().end()) expected[page] = found->second;
  }
  ASSERT_EQ(saved.size(), expected.size());
  for (const auto& [page, findings] : expected) {
    SCOPED_TRACE("page " + std::to_string(page));
    const auto found = saved.find(page);
    ASSERT_NE(found, saved.end());
    ASSERT_EQ(found->second.size(), findings.size());
    for (size_t k = 0; k < findings.size(); ++k) {
      EXPECT_EQ(found->second[k].kind, findings[k].kind);
      EXPECT_EQ(found->second[k].field, findings[k].field);
      EXPECT_EQ(found->second[k].value, findings[k].value);
      EXPECT_EQ(found->second[k].shown, findings[k].shown);
      EXPECT_EQ(found->second[k].stored, findings[k].stored);
    }
  }
}

}  // namespace

namespace {

// すべて置換 of field with value in every record whose searchField holds text,
// answered はい; returns the pages it changed, as すべて検索 listed them before.
std::vector<int32_t> replaceAll(editor::SkillEditor& editor, ui::FrSkillNPC& form,
                                ui::ScriptedMessageBoxes& messages, const std::string& text,
                                int searchField, int field, const char* value) {
  ui::FindForm& w = form.findWindow;
  w.text.userEdit(text);
  w.field.userSelect(1 + searchField);
  w.findAll.click();
  const std::vector<int32_t> pages = editor.matches().pages();
  w.replaceField.userSelect(field);
  w.replaceText.userEdit(value);
  messages.answers = {ui::MessageResult::Yes};
  w.replaceAll.click();
  return pages;
}

}  // namespace

// A file saved after inserts and replacements checks as the window's values say:
// the inserted records (the window's values of a shown page) and the replaced
// fields have no findings, and every page of the saved file still shows and stores
// what its findings say.
TEST(Agreement, HoldsForAFileSavedAfterInsertsAndReplacements) {
  testsupport::TempDir folder;
  sample::writeSampleData(folder.path(), {400, 300, 120, 21});
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  editor::SkillEditor editor(form, messages, folder.path());
  editor.startup();
  // Bottom up, so that each insert's page is where it was made: 400, 58, 2.
  for (int32_t after : {399, 57, 1}) {
    form.Text0.userEdit(std::to_string(after));
    form.mnuEditInsert.click();
  }
  const std::vector<int32_t> inserted{2, 59, 402};
  const std::string skill(testsupport::fieldAt(editor.table(), rules::recordOfPage(10), kSkillId));
  const std::string monster(
      testsupport::fieldAt(editor.table(), rules::recordOfPage(20), kMonsterLink));
  const std::vector<int32_t> rated =
      replaceAll(editor, form, messages, skill, kSkillId, kRate, "2500");
  const std::vector<int32_t> delayed =
      replaceAll(editor, form, messages, monster, kMonsterLink, kDelay, "1500");
  ASSERT_FALSE(rated.empty());
  ASSERT_FALSE(delayed.empty());
  ASSERT_EQ(testsupport::fieldAt(editor.table(), rules::recordOfPage(rated.front()), kRate), "2500")
      << "the replacement was made";
  editor.commands().save();
  ASSERT_FALSE(editor.hasUnsavedChanges());

  const auto findings = findingsByPage(folder.path());
  for (const int32_t page : inserted) {
    EXPECT_EQ(findings.count(page), 0u) << "inserted page " << page;
  }
  auto fieldFound = [&](int32_t page, int field) {
    const auto found = findings.find(page);
    if (found == findings.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const Finding& f) { return f.field == field; });
  };
  for (const int32_t page : rated) EXPECT_FALSE(fieldFound(page, kRate)) << "page " << page;
  for (const int32_t page : delayed) EXPECT_FALSE(fieldFound(page, kDelay)) << "page " << page;

  Agreement saved(folder.path());
  EXPECT_EQ(saved.lastPage(), 403);
  for (int32_t page = 1; page <= saved.lastPage(); ++page) saved.checkPage(page);
}
