#include "editor/listeners/record_list_rows.h"

#include <memory>
#include <string>

#include "editor/form/record_list.h"

namespace editor {
namespace {

// The rows of the record list made from the document when the list reads them: a stored
// copy would cost a third of the loaded text again. They show the records as the
// file held them when last read (SkillDocument::readField).
class RecordRows : public ui::EntrySource {
 public:
  explicit RecordRows(const SkillDocument& document) : document_(document) {}
  // Grows with records appended to the table after the load.
  int32_t count() const override { return document_.table().recordCount(); }
  void text(int32_t i, std::string& out) const override {
    const RecordId id = document_.table().idAt(i + 1);
    formRowText(out, document_.readField(id, db::kMonsterLink),
                document_.readField(id, db::kSkillId));
  }

 private:
  const SkillDocument& document_;
};

}  // namespace

RecordListRows::RecordListRows(SkillDocument& document, ui::ListBox& recordList)
    : AttachedListener(document), rows_(recordList) {}

std::string RecordListRows::rowOf(int32_t record) const {
  const RecordId id = document_.table().idAt(record);
  return recordRowText(document_.readField(id, db::kMonsterLink),
                       document_.readField(id, db::kSkillId));
}

void RecordListRows::documentChanged(const DocumentChange& change) {
  const db::SkillTable& table = document_.table();
  switch (change.kind) {
    case DocumentChangeKind::Read:
      rows_.assignComputedEntries(std::make_unique<RecordRows>(document_));
      // The load at the start shows the list's header row; a file read again (an
      // add's re-read) keeps the header record's own row.
      if (!change.partOfRebase) {
        rows_.removeItem(0);
        rows_.insertItem(0, kRecordListHeaderRow);
      }
      return;
    case DocumentChangeKind::Added: {
      // The rows as a reload makes them from the file: row 0 the header record's
      // own row, the records a save rewrote as saved, and one row more.
      rows_.replaceEntry(0, rowOf(1));
      for (const auto& [id, saved] : document_.savedOverText()) {
        if (const int32_t record = table.numberOf(id)) rows_.computedEntryChanged(record - 1);
      }
      if (!rows_.computedEntriesAppended()) rows_.addItem(rowOf(change.number));
      return;
    }
    case DocumentChangeKind::Removed:
      if (!rows_.computedEntryRemoved(change.number - 1)) rows_.removeItem(change.number - 1);
      return;
    case DocumentChangeKind::Restored:
    case DocumentChangeKind::Inserted:
      if (!rows_.computedEntryInserted(change.number - 1))
        rows_.insertItem(change.number - 1, rowOf(change.number));
      return;
    default:
      return;  // the rows show the records as read: updates leave them
  }
}

}  // namespace editor
