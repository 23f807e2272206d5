#pragma once
// The field editors of the shown record: value boxes resolved to selections of the
// hidden code lists, the selections mirrored into the visible label lists and back,
// the level limit, and the checks of the number boxes and the condition value. The
// rules themselves are plain functions (rules/field_rules.h) that the checker, the
// matcher and the find window's replacement apply too; here they act on controls.
#include <cstdint>
#include <string_view>

#include "editor/form/connections.h"
#include "rules/fields.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// Selects the first entry of list equal to text with letter case ignored (-1 when
// none), raising Click when that changes the selection, and returns the entry found.
// The search is the list's folded index: the same cost for ten entries or fifty thousand.
int32_t selectExact(ui::ListBox& list, std::string_view text);

// The Click of the level labels: a level above the selected skill's maximum
// becomes that maximum; then the level box receives the level's digits.
void applyLevelLimit(ui::FrSkillNPC& form);

// The LostFocus of a number box: the box receives rules::checkedNumberText.
void checkNumberBox(ui::TextBox& box, rules::NumberLimit limit);

// The LostFocus of the condition value box: leading and trailing blanks go,
// nothing else is checked.
void trimConditionValue(ui::TextBox& box);

// Connects every handler of the linkage to the form's notifications.
void connectFieldLinkage(ui::FrSkillNPC& form, Connections& connections);

}  // namespace editor
