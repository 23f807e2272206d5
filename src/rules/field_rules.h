#pragma once
// The rules of the field editors, as plain functions on texts and entry numbers:
// the form's linkage applies them to its controls, and the checker, the matcher and
// the find window's replacement apply them to records the window does not show, so
// that all of them always agree.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/folded_list.h"
#include "db/skill_record.h"
#include "rules/fields.h"

namespace rules {

// Code resolution: a code selects the first entry of its code list equal to it
// with letter case ignored (as ui::ListBox::findExact does on the form's list); an
// update then stores that entry as the list spells it.
struct CodeMatch {
  int32_t entry = -1;    // -1: none
  bool asSpelt = false;  // the entry is spelt exactly as the code
};
CodeMatch resolveCode(const db::FoldedList& codes, std::string_view code);

// The monster group then moves on from entry 0 (the monster table's header) and
// from nothing selected to entry 1: monsterIdSelection is the rule of the ids'
// list, monsterEntry what it comes to in a table of linkCount link keys (-1, nothing,
// for a table without an entry 1).
inline constexpr int32_t kFirstMonsterEntry = 1;
int32_t monsterIdSelection(int32_t selection);
int32_t monsterEntry(int32_t found, int32_t linkCount);

// The row of the level list a level text selects.
int32_t levelSelection(std::string_view levelText);

// The level limit: a selection above the skill's maximum level (its text in the
// skill name table) becomes that maximum; without a numeric maximum the selection
// stays.
int32_t limitedLevel(int32_t selection, std::string_view maxLevel);

// The text the level box receives for a selection of the level list ("-1" for
// nothing).
std::string levelText(int32_t selection);

// What the check on leaving a number box makes of text: full-width digits and
// signs become ASCII ones, a text that is still not a number becomes "0", blanks
// around it go, and a value above the limit becomes the limit's digits.
std::string checkedNumberText(std::string_view text, NumberLimit limit);

// Why a number box would not leave value as it is (empty when it would): not a
// number, above the limit, or blanks around it. Full-width digits are not taken
// here: a value stored in the file is written in ASCII.
enum class NumberFault { None, NotNumber, AboveLimit, BlanksAround };
NumberFault numberFault(std::string_view value, NumberLimit limit);

// The condition "無条件" (its entry 0) writes "0" into the condition value.
inline constexpr int32_t kNoConditionEntry = 0;
inline constexpr std::string_view kNoConditionValue = "0";

// What an item may hold: the first field of values that one item of a line in code
// page 932 cannot carry, with the reason in Japanese.
struct UnwritableField {
  int field;
  std::string reason;
};
std::optional<UnwritableField> firstUnwritableField(const db::SkillRecord& values);

}  // namespace rules
