/*
 * Copies each fixed table into its lists, row i to entry i. The state, interruption and condition
 * tables go in twice, as labels and as codes, so one index means the same choice in both lists,
 * which the linkage relies on.
 */
#include "editor/form/choice_tables.h"

#include "editor/form/form_roles.h"

namespace editor {
namespace {

template <class Row, size_t N, class Text>
void fill(ui::ListBox& list, const std::array<Row, N>& rows, Text text) {
  list.reserve(static_cast<int32_t>(N), 0);
  for (int32_t i = 0; i < static_cast<int32_t>(N); ++i) list.setEntry(i, text(rows[i]));
  list.setListIndex(-1);
}

std::string_view labelOf(const rules::Choice& c) {
  return c.label;
}
std::string_view codeOf(const rules::Choice& c) {
  return c.code;
}
std::string_view itself(std::string_view s) {
  return s;
}

}  // namespace

void fillChoiceLists(ui::FrSkillNPC& form) {
  fill(stateLabels(form), rules::StateChoices, labelOf);
  fill(stateCodes(form), rules::StateChoices, codeOf);
  // The rows are themselves the texts, and the level has no code list.
  fill(levelLabels(form), rules::LevelChoices, itself);
  fill(cancelLabels(form), rules::CancelChoices, labelOf);
  fill(cancelCodes(form), rules::CancelChoices, codeOf);
  fill(conditionLabels(form), rules::ConditionChoices, labelOf);
  fill(conditionCodes(form), rules::ConditionChoices, codeOf);
}

}  // namespace editor
