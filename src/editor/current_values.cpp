/*
 * Reads the window's editors into a record and names the fields for messages, with a check for the
 * first value the file cannot carry.
 */
#include "editor/current_values.h"

#include <array>

#include "db/skill_database.h"
#include "ui/form_layout.h"

namespace editor {

db::SkillRecord currentValues(const ui::FrSkillNPC& form) {
  db::SkillRecord values;
  values.monsterLink = form.List1N2.text();
  values.state = form.List1A.text();
  values.skillId = form.List1B.text();
  values.skillLevel = form.Text1C.text();
  values.rate = form.Text1P.text();
  values.castTime = form.Text1CT.text();
  values.delay = form.Text1CD.text();
  values.cancelable = form.List1D.text();
  values.condition = form.List1E.text();
  values.conditionValue = form.Text1F.text();
  return values;
}

std::string_view fieldCaption(int field) {
  // The label beside each field's editor, in field order (Label0(5) names no field).
  static constexpr std::array<std::string_view, db::kSkillFieldCount> kLabels{
      "Label0(1)", "Label0(2)", "Label0(3)", "Label0(4)",  "Label0(6)",
      "Label0(7)", "Label0(8)", "Label0(9)", "Label0(10)", "Label0(11)",
  };
  // Field 4 gives Label0(6), because Label0(5) is skipped. A field out of range throws from at(),
  // a negative one too, as the cast makes it huge. Each label listed must exist in the layout,
  // since the result is used directly.
  return ui::findLayout(kLabels.at(static_cast<size_t>(field)))->caption;
}

std::optional<UnwritableField> firstUnwritableField(const db::SkillRecord& values) {
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    std::string reason = db::unwritableReason(values[f]);
    // The search ends at the first fault in field order; no result means that all values can be
    // written.
    if (!reason.empty()) return UnwritableField{f, std::move(reason)};
  }
  return std::nullopt;
}

}  // namespace editor
