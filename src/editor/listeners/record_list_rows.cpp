#include "editor/listeners/record_list_rows.h"

#include "editor/form/record_list.h"

namespace editor {

RecordListRows::RecordListRows(SkillDocument& document, ui::ListBox& recordList)
    : AttachedListener(document), rows_(recordList) {}

void RecordListRows::documentChanged(const DocumentChange& change) {
  const db::SkillTable& table = document_.table();
  switch (change.kind) {
    case DocumentChangeKind::Read:
      assignRecordRows(table, rows_);
      return;
    case DocumentChangeKind::Added: {
      // The rows as a reload makes them from the file: row 0 the header record's
      // own row, the records a save rewrote as saved (the table reads them so now),
      // and one row more.
      rows_.replaceEntry(0, recordRowText(table.loadedField(1, db::kMonsterLink),
                                          table.loadedField(1, db::kSkillId)));
      for (const auto& [id, saved] : document_.savedOverText()) {
        if (const int32_t record = table.numberOf(id)) rows_.computedEntryChanged(record - 1);
      }
      if (!rows_.computedEntriesAppended()) {
        rows_.addItem(recordRowText(table.field(change.number, db::kMonsterLink),
                                    table.field(change.number, db::kSkillId)));
      }
      return;
    }
    case DocumentChangeKind::Removed:
      if (!rows_.computedEntryRemoved(change.number - 1)) rows_.removeItem(change.number - 1);
      return;
    case DocumentChangeKind::Restored:
    case DocumentChangeKind::Inserted:
      if (!rows_.computedEntryInserted(change.number - 1)) {
        rows_.insertItem(change.number - 1,
                         recordRowText(table.loadedField(change.number, db::kMonsterLink),
                                       table.loadedField(change.number, db::kSkillId)));
      }
      return;
    default:
      return;  // the rows show the records as loaded: updates leave them
  }
}

}  // namespace editor
