#pragma once
// すべて検索: the find window's list of every matching record, one row each (its
// page, the monster's name and link key, the skill's name, the field that matched
// and its value), made from the table when a row is shown, so that a million rows
// cost the list no entries of its own.
//
// The list is filled away from the window's thread, on a copy of the table, and
// kept current afterwards: an update, a deletion, an insert, their undo and redo
// recheck the one record and move the pages after it; a change of many records
// or a new reading searches again. While the user pages, the count says where the
// shown page stands among the matches, or that it is not one of them, and its row
// is selected; picking a row shows its page.
//
// Besides the search of the find window's text, the list may hold every record
// that differs from the file (the field choice 保存していない変更).
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/document/skill_document.h"
#include "editor/form/connections.h"
#include "editor/form/page_navigation.h"
#include "editor/form/record_matcher.h"
#include "ui/background_work.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// The find window's field choice after the fields: the records not saved.
inline constexpr std::string_view kUnsavedEntry = "保存していない変更";
inline constexpr int32_t kUnsavedEntryIndex = 1 + db::kSkillFieldCount;

// The pages of the records that differ from the file, ascending.
std::vector<int32_t> unsavedPages(const SkillDocument& document);

class MatchList : public AttachedListener {
 public:
  // Listens to document until destroyed; all must outlive it.
  MatchList(ui::FrSkillNPC& form, SkillDocument& document, const PageNavigation& pages,
            ui::BackgroundWork& background);
  ~MatchList();

  // Connects the find window's すべて検索 and the Click of its list.
  void connect(Connections& connections);

  // Makes the list anew for the find window's text and field choice.
  void findAll();
  // The list is emptied and follows no search (its text or field changed).
  void clear();
  // The page display showed page.
  void pageShown(int32_t page);

  bool active() const { return active_; }
  bool filling() const { return filling_; }
  // The listed pages, ascending.
  const std::vector<int32_t>& pages() const;

  void documentChanged(const DocumentChange& change) override;

  struct Rows;

 private:
  void startFilling();
  void filled(uint64_t generation, std::vector<int32_t> pages);
  // Whether the record at number record is one the list holds.
  bool listed(int32_t record) const;
  // The record at number record is checked again, the pages after it moved by step.
  void recheck(int32_t record, int step);
  void showRowPage();

  ui::FrSkillNPC& form_;
  const PageNavigation& pages_;
  ui::BackgroundWork& background_;
  FoldedLabels labels_;
  std::shared_ptr<Rows> rows_;
  bool active_ = false;
  bool filling_ = false;
  bool changedWhileFilling_ = false;
  uint64_t generation_ = 0;
  std::shared_ptr<MatchList*> self_;  // a fill finishing after the list went finds it gone
};

}  // namespace editor
