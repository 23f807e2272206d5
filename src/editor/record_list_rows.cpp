#include "editor/record_list_rows.h"

#include <string>

#include "editor/record_list.h"

namespace editor {

RecordListRows::RecordListRows(SkillDocument& document, ui::ListBox& List1N)
    : document_(document), rows_(List1N) {
  document_.addListener(*this);
}

RecordListRows::~RecordListRows() {
  document_.removeListener(*this);
}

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
    case DocumentChangeKind::Restored: {
      // The rows are made from the table's order when read: they follow it once
      // the list counts them again. Row 0 keeps what it shows (the list's header
      // row); nothing is selected afterwards, as after a reload.
      const std::string row0(rows_.entry(0));
      assignRecordRows(table, rows_);
      rows_.removeItem(0);
      rows_.insertItem(0, row0);
      return;
    }
    default:
      return;  // the rows show the records as loaded: updates leave them
  }
}

}  // namespace editor
