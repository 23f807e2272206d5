#include "editor/form/choice_tables.h"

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
  fill(form.Combo1A, rules::StateChoices, labelOf);
  fill(form.List1A, rules::StateChoices, codeOf);
  fill(form.Combo1C, rules::LevelChoices, itself);
  fill(form.Combo1D, rules::CancelChoices, labelOf);
  fill(form.List1D, rules::CancelChoices, codeOf);
  fill(form.Combo1E, rules::ConditionChoices, labelOf);
  fill(form.List1E, rules::ConditionChoices, codeOf);
}

}  // namespace editor
