#pragma once
// The edit menu's commands on the document's history and its records: 元に戻す
// (mnuEditUndo) and やり直し (mnuEditRedo) step back and forth through every 更新
// and every deletion since the table was read, showing the page of the record
// they change; この記録を削除 (mnuEditDelete) asks, then takes the shown record out
// of the table, and the page display shows the record that took its place (or the
// new last page). A deletion is unsaved like an update: the save writes the file
// without it. The header record and the only record left are not deleted (a
// message says why).
//
// この記録の後に挿入 (mnuEditInsert) makes a new record of the window's current
// values right after the shown record, unsaved like an update: the records after
// it move down by one, and its page is shown. Undo takes it out again, redo puts
// it back. Nothing goes before the header record.
//
// Each entry is enabled only while it can act (showEditAbilities): undo and redo
// while the history has a step that way, delete while a table is shown.
#include <cstdint>

#include "editor/document/skill_document.h"
#include "editor/form/connections.h"
#include "editor/form/page_navigation.h"
#include "ui/fr_skill_npc.h"
#include "ui/message_box.h"

namespace editor {

class EditCommands : public AttachedListener {
 public:
  // Listens to document until destroyed; all must outlive it.
  EditCommands(ui::FrSkillNPC& form, ui::MessageBoxes& messages, SkillDocument& document,
               PageNavigation& pages);

  // Connects mnuEditUndo, mnuEditRedo, mnuEditInsert and mnuEditDelete.
  void connect(Connections& connections);

  void undo();
  void redo();
  // The shown record (PageNavigation::shownRecord).
  void deleteShownRecord();
  // Record number record (1 … recordCount): asks, deletes, shows the page.
  void deleteRecord(int32_t record);

  // The current values as a new record after the shown one.
  void insertAfterShownRecord();
  // The current values as a new record after record number record (0 … recordCount,
  // 0 being the header's place, which is refused).
  void insertAfter(int32_t record);

  void documentChanged(const DocumentChange& change) override;

 private:
  // The page of the record change is about, or for one taken out the page that
  // took its place; for a change of many records the shown page again.
  void showChangedPage(const DocumentChange& change);
  // Whether record of a table of recordCount records may be deleted; if not, says
  // why (nothing for a record the table lacks).
  bool showDeletionRefusal(int32_t record, int32_t recordCount);

  ui::FrSkillNPC& form_;
  ui::MessageBoxes& messages_;
  PageNavigation& pages_;
};

}  // namespace editor
