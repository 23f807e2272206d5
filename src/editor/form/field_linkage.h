#pragma once
// The field editors of the shown record: value boxes resolved to selections of the
// hidden code lists, the selections mirrored into the visible label lists and back,
// the level limit, and the checks of the number boxes and the condition value.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/form/connections.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// Selects the first entry of list equal to text with letter case ignored (-1 when
// none), raising Click when that changes the selection, and returns the entry found.
// The search is the list's folded index: the same cost for ten entries or fifty thousand.
int32_t selectExact(ui::ListBox& list, std::string_view text);

// The rules of the field editors, as plain functions: the handlers below apply them
// to the controls, and the database check applies them to every record of a file
// without showing it, so that both always agree.

// The monster group's entry after the rule of Combo1ID: entry 0 (the monster
// table's header) and nothing selected move on to entry 1.
inline constexpr int32_t kFirstMonsterEntry = 1;
int32_t monsterIdSelection(int32_t selection);

// The selection of Combo1C for a level text.
int32_t levelSelection(std::string_view levelText);

// The level limit: a selection above the skill's maximum level (the text of List1C)
// becomes that maximum; without a numeric maximum the selection stays.
int32_t limitedLevel(int32_t selection, std::string_view maxLevel);

// The text Text1C receives for a selection of Combo1C ("-1" for nothing).
std::string levelText(int32_t selection);

// The Click of the level labels: a level above the selected skill's maximum
// becomes that maximum; then the level box receives the level's digits.
void applyLevelLimit(ui::FrSkillNPC& form);

struct NumberLimit {
  uint32_t value;
  std::string_view digits;  // written above the limit
};
inline constexpr NumberLimit kRateLimit{10000, "10000"};
inline constexpr NumberLimit kCastTimeLimit{10000, "10000"};
inline constexpr NumberLimit kDelayLimit{3600000, "3600000"};

// The limit of the number box that holds field (rate, castTime, delay), or nullptr
// for a field without one.
const NumberLimit* numberBoxLimit(int field);

// What the check on leaving a number box makes of text: full-width digits and
// signs become ASCII ones, a text that is still not a number becomes "0", blanks
// around it go, and a value above the limit becomes the limit's digits.
std::string checkedNumberText(std::string_view text, NumberLimit limit);

// The LostFocus of the rate, cast time and delay boxes: the box receives
// checkedNumberText.
void checkNumberBox(ui::TextBox& box, NumberLimit limit);

// The LostFocus of the condition value box: leading and trailing blanks go,
// nothing else is checked.
void trimConditionValue(ui::TextBox& box);

// Connects every handler of the linkage to the form's notifications.
void connectFieldLinkage(ui::FrSkillNPC& form, Connections& connections);

}  // namespace editor
