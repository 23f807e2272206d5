#include "editor/form/untouched_fields.h"

#include "editor/form/field_bindings.h"

namespace editor {
namespace {

// Whether the window's value of a field is the stored one: equal, or for a code the
// same entry of its list.
bool holdsStored(const ui::FrSkillNPC& form, const FieldBinding& row, const std::string& stored,
                 const std::string& value) {
  if (value == stored) return true;
  if (!row.codeList) return false;
  const ui::ListBox& list = form.*row.codeList;
  const int32_t entry = list.findExact(stored);
  return entry >= 0 && entry == list.findExact(value);
}

}  // namespace

std::vector<RewrittenField> untouchedRewrites(const ui::FrSkillNPC& form,
                                              const db::SkillRecord& stored,
                                              const db::SkillRecord& displayed,
                                              const db::SkillRecord& current) {
  std::vector<RewrittenField> rewrites;
  for (const FieldBinding& row : kFieldBindings) {
    const int f = row.field;
    // A value the user changed is the user's, whatever it replaces.
    if (current[f] != displayed[f]) continue;
    if (holdsStored(form, row, stored[f], current[f])) continue;
    rewrites.push_back({f, stored[f], current[f]});
  }
  return rewrites;
}

db::SkillRecord keepingStored(db::SkillRecord current, const std::vector<RewrittenField>& fields) {
  for (const RewrittenField& field : fields) current[field.field] = field.stored;
  return current;
}

}  // namespace editor
