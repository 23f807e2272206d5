// What the check says is what the editor does: for every page of a data set, the
// real editor (form, handlers and commands, in-process) shows the page after a page
// with other values, and for every finding its field shows what the finding says
// is shown, and leaving the box and pressing "更新" stores what the finding says is
// stored; every other field, and every page without a finding, is stored as the file
// holds it.
#include <gtest/gtest.h>

#include <map>

#include "check_fixture.h"
#include "db/skill_database.h"
#include "db/skill_record.h"
#include "editor/field_linkage.h"
#include "editor/page_navigation.h"
#include "editor/skill_editor.h"
#include "editor_harness.h"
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
  switch (field) {
    case kMonsterLink:
      return &f.Combo1N;
    case kState:
      return &f.Combo1A;
    case kSkillId:
      return &f.Combo1B;
    case kSkillLevel:
      return &f.Combo1C;
    case kCancelable:
      return &f.Combo1D;
    case kCondition:
      return &f.Combo1E;
    default:
      return nullptr;
  }
}

ui::TextBox* boxOf(ui::FrSkillNPC& f, int field) {
  switch (field) {
    case kRate:
      return &f.Text1P;
    case kCastTime:
      return &f.Text1CT;
    case kDelay:
      return &f.Text1CD;
    case kConditionValue:
      return &f.Text1F;
    default:
      return nullptr;
  }
}

class Agreement {
 public:
  explicit Agreement(const std::filesystem::path& folder) {
    for (const Finding& f : checkfixture::checkFolder(folder).findings)
      if (f.file == db::kSkillDatabaseFile) byPage_[f.page].push_back(f);
    editor_ = std::make_unique<editor::SkillEditor>(form_, messages_, folder);
    editor_->startup();
    for (int32_t r = 1; r <= editor_->table().recordCount(); ++r)
      file_.push_back(editor_->table().record(r));
  }

  size_t pagesWithFindings() const { return byPage_.size(); }
  int32_t lastPage() const { return static_cast<int32_t>(file_.size()) - 1; }

  void checkPage(int32_t page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const SkillRecord& record = file_[static_cast<size_t>(page)];
    ASSERT_TRUE(showAfterOtherValues(page, record));
    const auto found = byPage_.find(page);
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
    for (int field : {kRate, kCastTime, kDelay, kConditionValue}) {
      ui::TextBox* box = boxOf(form_, field);
      box->focusIn();
      box->focusOut();
    }

    // What an update stores.
    const size_t messagesBefore = messages_.shown.size();
    form_.Command1.click();
    const SkillRecord stored = editor_->table().record(editor::recordOfPage(page));
    if (refused) {
      EXPECT_EQ(messages_.shown.size(), messagesBefore + 1);  // the update says why
      EXPECT_EQ(stored, record);
      return;
    }
    EXPECT_EQ(messages_.shown.size(), messagesBefore);
    for (int field = 0; field < kSkillFieldCount; ++field) {
      const auto f = byField.find(field);
      EXPECT_EQ(stored[field], f == byField.end() ? record[field] : f->second->stored)
          << fieldName(field);
    }
  }

 private:
  // Shows page after a page whose value boxes all hold other texts, and whose level
  // is another row, so that each of the page's values runs its rule.
  bool showAfterOtherValues(int32_t page, const SkillRecord& record) {
    for (int32_t other = 1; other <= lastPage(); ++other) {
      if (other == page) continue;
      form_.Text0.userEdit(std::to_string(other));
      if (form_.Text1N2.text() == record.monsterLink || form_.Text1B.text() == record.skillId ||
          form_.Text1C.text() == record.skillLevel || form_.Text1D.text() == record.cancelable ||
          form_.Text1E.text() == record.condition ||
          form_.Combo1C.listIndex() == editor::levelSelection(record.skillLevel))
        continue;
      form_.Text0.userEdit(std::to_string(page));
      return form_.Text0.text() == std::to_string(page);
    }
    ADD_FAILURE() << "no page with other values to come from";
    return false;
  }

  ui::FrSkillNPC form_;
  ui::ScriptedMessageBoxes messages_;
  std::unique_ptr<editor::SkillEditor> editor_;
  std::vector<SkillRecord> file_;  // index r - 1: record r as the file holds it
  std::map<int32_t, std::vector<Finding>> byPage_;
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
           {"BLUE_SLIME", "IDLE_ST", "WP_STRIKE", "-4", "1", "2", "3", "0", "0", "0"},
           {"LEAF_WORM", "DEAD_ST", "FR_FIREBALL", "2.5", "3", "4", "5", "NO_DISPEL", "IF_HP", "1"},
           {"STINGER", "RUSH_ST", "MB_CALLPACK", "1", "6", "7", "8", "0", "IF_SLAVENUM", "2"},
       })
    database.push_back(r);
  checkfixture::writeStandardFolder(standard.path(), database);

  for (const std::filesystem::path& folder : {generated.path(), standard.path()}) {
    Agreement agreement(folder);
    EXPECT_GT(agreement.pagesWithFindings(), 4u);
    for (int32_t page = 1; page <= agreement.lastPage(); ++page) agreement.checkPage(page);
  }
}

}  // namespace
