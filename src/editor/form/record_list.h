#pragma once
// The skill database in the form: the record list, one row per record
// ("monsterLink  skillId"), row r belonging to record r + 1. Its rows follow the
// document (listeners/record_list_rows.h).
#include <string>
#include <string_view>

namespace editor {

inline constexpr std::string_view kRecordListHeaderRow = "Link ID Name";

// The row of a record in the record list: the link key, two blanks, the skill id.
std::string recordRowText(std::string_view monsterLink, std::string_view skillId);
// The same written into row, which keeps its room from row to row.
void formRowText(std::string& row, std::string_view monsterLink, std::string_view skillId);

}  // namespace editor
