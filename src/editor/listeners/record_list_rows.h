#pragma once
// The rows of the record list follow the document: a table read from the
// file gets rows of its own, made from it when read, row 0 reading "Link ID Name"
// after the load at the start and the header record's own row once the file is
// read again (an add's re-read, or its append); a record appended to the
// file joins as one more row, and the rows then read as the file holds the
// records, as they would after reading it again. A record taken out of the order
// takes its row with it, one put back gets its row again (row r is record r + 1),
// without a rebuild of the rows.
#include <cstdint>
#include <string>

#include "editor/document/skill_document.h"
#include "ui/list_box.h"

namespace editor {

class RecordListRows : public AttachedListener {
 public:
  // Listens to document until destroyed; both must outlive it.
  RecordListRows(SkillDocument& document, ui::ListBox& recordList);

  void documentChanged(const DocumentChange& change) override;

 private:
  // The row of record number record, as the file held it when last read.
  std::string rowOf(int32_t record) const;

  ui::ListBox& rows_;
};

}  // namespace editor
