#pragma once
// What is unsaved is visible: the window's caption carries its mark of unsaved
// changes while the document is not at its clean point (the caption itself stays
// as it is), and the record list marks the row of each record that reads
// otherwise than the file holds it (updated and not saved, or put back by an undo
// after its removal was saved). A row's mark goes when a save writes the record or
// an undo gives it the file's values again; the mark is not part of the row's
// text (ui::ListBox::setEntryMark).
//
// The rows of a change of many records (すべて置換, its undo and redo) are marked a
// part at a time, between turns of the window's event loop: a million records
// take a tenth of a second to compare with the file, which the window would
// otherwise spend frozen. Each part marks its records as they read then.
#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "editor/document/skill_document.h"
#include "ui/background_work.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// The description of a marked row.
inline constexpr std::string_view kUnsavedRowMark = "保存していない変更があります";

class UnsavedMarks : public AttachedListener {
 public:
  // Listens to document until destroyed; both must outlive it. Listens after the
  // rows of the record list (RecordListRows), so that a row is there when it is marked.
  UnsavedMarks(SkillDocument& document, ui::FrSkillNPC& form, ui::BackgroundWork& background);
  ~UnsavedMarks();

  void documentChanged(const DocumentChange& change) override;
  // Whether rows of a change of many records wait to be marked.
  bool marking() const { return !waiting_.empty(); }

 private:
  // Marks the row of record id, or takes its mark away, as it reads now.
  // Notes whether record id, standing at number (0: not in the order), differs from
  // the file, and returns it.
  bool noteMark(RecordId id, int32_t number);
  void markRecord(RecordId id);
  // Marks the next part of the records waiting, then lets the event loop turn.
  void markNextPart();

  ui::FrSkillNPC& form_;
  ui::BackgroundWork& background_;
  std::unordered_set<RecordId> marked_;  // the records whose rows have the mark
  // The records of changes of many records still to mark, and where the first
  // list's next part begins.
  std::deque<std::shared_ptr<const std::vector<RecordId>>> waiting_;
  size_t next_ = 0;
  bool partPending_ = false;
  std::shared_ptr<UnsavedMarks*> self_;  // a part due after the marks went finds them gone
};

}  // namespace editor
