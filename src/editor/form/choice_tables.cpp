#include "editor/form/choice_tables.h"

namespace editor {
namespace {

template <class Row, size_t N, class Text>
void fill(ui::ListBox& list, const std::array<Row, N>& rows, Text text) {
  list.reserve(static_cast<int32_t>(N), 0);
  for (int32_t i = 0; i < static_cast<int32_t>(N); ++i) list.setEntry(i, text(rows[i]));
  list.setListIndex(-1);
}

std::string_view labelOf(const Choice& c) {
  return c.label;
}
std::string_view codeOf(const Choice& c) {
  return c.code;
}
std::string_view itself(std::string_view s) {
  return s;
}

}  // namespace

void fillChoiceLists(ui::FrSkillNPC& form) {
  fill(form.Combo1A, StateChoices, labelOf);
  fill(form.List1A, StateChoices, codeOf);
  fill(form.Combo1C, LevelChoices, itself);
  fill(form.Combo1D, CancelChoices, labelOf);
  fill(form.List1D, CancelChoices, codeOf);
  fill(form.Combo1E, ConditionChoices, labelOf);
  fill(form.List1E, ConditionChoices, codeOf);
}

}  // namespace editor
