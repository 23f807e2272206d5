#pragma once
// The file the editor last read or wrote, as work away from the window's thread
// reads it: where each record stands there and what the file holds of it. A copy
// made on the window's thread; it never changes afterwards, so any thread may
// read it beside a copy of the table.
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/record_order.h"
#include "db/skill_record.h"
#include "db/skill_table.h"

namespace editor {

class FileSide {
 public:
  // order: the file's order of records; appended and savedOverText: what it holds
  // beside the loaded text (records the editor appended, records a save wrote).
  FileSide(const db::RecordOrder& order, std::unordered_map<db::RecordId, db::SkillRecord> appended,
           std::unordered_map<db::RecordId, db::SkillRecord> savedOverText);

  // Where record id stands in the file (1 …), 0 for one the file does not hold.
  // Costs the logarithm of the order's runs.
  int32_t numberOf(db::RecordId id) const;
  // The record as the file holds it; the views live as table's, or as this.
  std::array<std::string_view, db::kSkillFieldCount> formOf(db::RecordId id,
                                                            const db::SkillTable& table) const;

 private:
  struct Run {
    uint32_t first, count, start;  // identities first … first + count - 1 stand from start on
  };
  std::vector<Run> runs_;  // by first identity
  std::unordered_map<db::RecordId, db::SkillRecord> appended_, savedOverText_;
};

}  // namespace editor
