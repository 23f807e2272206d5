#pragma once
// The ten values that update and add take from the editor for the shown record:
// the selections of the code lists as they stand and the texts of the boxes.
#include "db/skill_record.h"
#include "ui/fr_skill_npc.h"

namespace editor {

db::SkillRecord currentValues(const ui::FrSkillNPC& form);

}  // namespace editor
