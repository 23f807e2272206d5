#pragma once
// The field editors of the shown record: value boxes resolved to selections of the
// hidden code lists, the selections mirrored into the visible label lists and back,
// the level limit, and the checks of the number boxes and the condition value.
#include <cstdint>
#include <string_view>

#include "editor/connections.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// Selects the first entry of list equal to text with letter case ignored (-1 when
// none), raising Click when that changes the selection, and returns the entry found.
// The search is the list's folded index: the same cost for ten entries or fifty thousand.
int32_t selectExact(ui::ListBox& list, std::string_view text);

// The selection of Combo1C for a level text.
int32_t levelSelection(std::string_view levelText);

// The Click of Combo1C: a level above the selected skill's maximum becomes that
// maximum; then Text1C receives the level's digits.
void applyLevelLimit(ui::FrSkillNPC& form);

struct NumberLimit {
  uint32_t value;
  std::string_view digits;  // written above the limit
};
inline constexpr NumberLimit kRateLimit{10000, "10000"};
inline constexpr NumberLimit kCastTimeLimit{10000, "10000"};
inline constexpr NumberLimit kDelayLimit{3600000, "3600000"};

// The LostFocus of Text1P, Text1CT, Text1CD: a text that is not a number becomes
// "0", blanks around it go, and a value above the limit becomes the limit's digits.
void checkNumberBox(ui::TextBox& box, NumberLimit limit);

// The LostFocus of Text1F: leading and trailing blanks go, nothing else is checked.
void trimConditionValue(ui::TextBox& box);

// Connects every handler of the linkage to the form's notifications.
void connectFieldLinkage(ui::FrSkillNPC& form, Connections& connections);

}  // namespace editor
