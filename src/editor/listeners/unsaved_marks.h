#pragma once
// What is unsaved is visible: the window's caption carries its mark of unsaved
// changes while the document is not at its clean point (the caption itself stays
// as it is), and the record list marks the row of each record that reads
// otherwise than the file holds it (updated and not saved, or put back by an undo
// after its removal was saved). A row's mark goes when a save writes the record or
// an undo gives it the file's values again; the mark is not part of the row's
// text (ui::ListBox::setEntryMark).
#include <string_view>
#include <unordered_set>

#include "editor/document/skill_document.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// The description of a marked row.
inline constexpr std::string_view kUnsavedRowMark = "保存していない変更があります";

class UnsavedMarks : public AttachedListener {
 public:
  // Listens to document until destroyed; both must outlive it. Listens after the
  // rows of the record list (RecordListRows), so that a row is there when it is marked.
  UnsavedMarks(SkillDocument& document, ui::FrSkillNPC& form);

  void documentChanged(const DocumentChange& change) override;

 private:
  // Marks the row of record id, or takes its mark away, as it reads now.
  // Notes whether record id, standing at number (0: not in the order), differs from
  // the file, and returns it.
  bool noteMark(RecordId id, int32_t number);
  void markRecord(RecordId id);

  ui::FrSkillNPC& form_;
  std::unordered_set<RecordId> marked_;  // the records whose rows have the mark
};

}  // namespace editor
