/*
 * Builds the text of a record list row from the two strings given, into the caller's buffer or a
 * new string.
 */
#include "editor/form/record_list.h"

namespace editor {

void formRowText(std::string& row, std::string_view monsterLink, std::string_view skillId) {
  row.assign(monsterLink);
  row.append("  ");
  row.append(skillId);
}

std::string recordRowText(std::string_view monsterLink, std::string_view skillId) {
  std::string row;
  formRowText(row, monsterLink, skillId);
  return row;
}

}  // namespace editor
