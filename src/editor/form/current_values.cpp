/*
 * Builds a record from the form by walking the field bindings.
 */
#include "editor/form/current_values.h"

#include "editor/form/field_bindings.h"

namespace editor {

db::SkillRecord currentValues(const ui::FrSkillNPC& form) {
  db::SkillRecord values;
  // The code list is tested first because the state has no value box.
  for (const FieldBinding& b : kFieldBindings)
    values[b.field] = b.codeList ? (form.*b.codeList).text() : (form.*b.valueBox).text();
  return values;
}

}  // namespace editor
