#pragma once
// Paging: the page number is the text of the page box, page p shows record p + 1,
// the page holder keeps the current page (Value) and the last page (Max).
// showPage is the one procedure that shows a page; the navigation controls only
// write a page number into the page box (form_roles.h names the controls).
#include <cstdint>
#include <functional>

#include "db/skill_record.h"
#include "db/skill_table.h"
#include "editor/form/connections.h"
#include "rules/pages.h"
#include "ui/fr_skill_npc.h"

namespace editor {

class PageNavigation {
 public:
  PageNavigation(ui::FrSkillNPC& form, const db::SkillTable& table) : form_(form), table_(table) {}

  // Connects the page box's Change, the next and previous page buttons and menu
  // entries, and the record list's Click.
  void connect(Connections& connections);

  // The Change of the page box: corrects the page number into 1 … last page, notes
  // it in the page holder, writes the record into the field editors, fills the preview line and
  // selects the record's row.
  void showPage();
  // Shows page through showPage, as a typed page number does; when the box already
  // names it (the table changed under the same number), by showPage itself.
  void showPageAgain(int32_t page);
  // The page showPage shows for the page box's number: that page, or for a text
  // showPage ignores (not a whole number), the last page it showed. Every command
  // and listener that needs the shown page asks here.
  int32_t shownPage() const;
  // Its record.
  int32_t shownRecord() const { return rules::recordOfPage(shownPage()); }
  // The ten values the window held once the last page display had run its
  // cascades, when that display showed record; nullptr for another record. What
  // still equals them the user has not touched.
  const db::SkillRecord* displayedValues(int32_t record) const;

  // The next page button and entry; the previous page button and entry.
  void nextPage();
  void previousPage();
  // The Click of the record list: the row index is the page number.
  void jumpToSelectedRow();

  // Told the page after each showPage that showed one (the find window's list
  // follows it).
  void setPageShownHook(std::function<void(int32_t page)> hook) { pageShown_ = std::move(hook); }

  // The page holder's Max := the last page (recordCount - 1), with room in the page
  // box to type it.
  void setUpPages();
  // The last stage of startup: the page holder, the header row of the monster
  // names, then page 1 (the record list's header row follows the load, see
  // RecordListRows).
  void finalStartupStage();

 private:
  void writeRecord(int32_t record);

  ui::FrSkillNPC& form_;
  const db::SkillTable& table_;
  std::function<void(int32_t page)> pageShown_;
  int32_t displayedRecord_ = 0;  // none yet
  db::SkillRecord displayed_;
};

}  // namespace editor
