#pragma once
// The ten values that update and add take from the editor for the shown record:
// the selections of the code lists as they stand and the texts of the boxes.
#include <optional>
#include <string>
#include <string_view>

#include "db/skill_record.h"
#include "ui/fr_skill_npc.h"

namespace editor {

db::SkillRecord currentValues(const ui::FrSkillNPC& form);

// The caption the user sees for a field ("使用条件２" for conditionValue).
std::string_view fieldCaption(int field);

struct UnwritableField {
  int field;
  std::string reason;
};

// The first field that one item of a line in code page 932 cannot carry, if any.
std::optional<UnwritableField> firstUnwritableField(const db::SkillRecord& values);

}  // namespace editor
