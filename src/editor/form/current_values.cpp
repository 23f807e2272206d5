#include "editor/form/current_values.h"

#include "db/skill_database.h"
#include "editor/form/field_table.h"
#include "ui/form_layout.h"

namespace editor {

db::SkillRecord currentValues(const ui::FrSkillNPC& form) {
  db::SkillRecord values;
  for (const FieldRow& row : kFieldTable)
    values[row.field] = row.codeList ? (form.*row.codeList).text() : (form.*row.valueBox).text();
  return values;
}

std::string_view fieldCaption(int field) {
  return ui::findLayout(fieldRow(field).captionLabel)->caption;
}

std::optional<UnwritableField> firstUnwritableField(const db::SkillRecord& values) {
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    std::string reason = db::unwritableReason(values[f]);
    if (!reason.empty()) return UnwritableField{f, std::move(reason)};
  }
  return std::nullopt;
}

}  // namespace editor
