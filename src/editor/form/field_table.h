#pragma once
// Where each field of a record lives in the window, one row per field in field
// order: the one mapping of fields to controls, which showing a page, taking the
// current values, the captions of messages and the database check all loop over.
//
// A row names the value box a shown page writes the field into, the hidden code list
// whose selection an update takes, the visible list that shows it to the user and the
// label beside it. A field without a code list is taken from its box; one without a
// box (the state) is written straight into its code list; one without a label list
// is edited in its box itself.
#include <array>
#include <string_view>

#include "db/skill_record.h"
#include "ui/fr_skill_npc.h"

namespace editor {

// What a field's code list holds, for the check that looks codes up without a form.
enum class FieldCodes { None, Monsters, States, Skills, Cancels, Conditions };

struct FieldRow {
  db::SkillField field;
  ui::TextBox ui::FrSkillNPC::*valueBox;        // nullptr: written into codeList
  ui::ListBox ui::FrSkillNPC::*codeList;        // nullptr: taken from valueBox
  ui::DropDownList ui::FrSkillNPC::*labelList;  // nullptr: valueBox is what the user edits
  FieldCodes codes;
  std::string_view captionLabel;  // the control whose caption names the field
};

inline constexpr std::array<FieldRow, db::kSkillFieldCount> kFieldTable{{
    {db::kMonsterLink, &ui::FrSkillNPC::Text1N2, &ui::FrSkillNPC::List1N2, &ui::FrSkillNPC::Combo1N,
     FieldCodes::Monsters, "Label0(1)"},
    {db::kState, nullptr, &ui::FrSkillNPC::List1A, &ui::FrSkillNPC::Combo1A, FieldCodes::States,
     "Label0(2)"},
    {db::kSkillId, &ui::FrSkillNPC::Text1B, &ui::FrSkillNPC::List1B, &ui::FrSkillNPC::Combo1B,
     FieldCodes::Skills, "Label0(3)"},
    {db::kSkillLevel, &ui::FrSkillNPC::Text1C, nullptr, &ui::FrSkillNPC::Combo1C, FieldCodes::None,
     "Label0(4)"},
    // Label0(5) names no field: it stands beside the skill's maximum level.
    {db::kRate, &ui::FrSkillNPC::Text1P, nullptr, nullptr, FieldCodes::None, "Label0(6)"},
    {db::kCastTime, &ui::FrSkillNPC::Text1CT, nullptr, nullptr, FieldCodes::None, "Label0(7)"},
    {db::kDelay, &ui::FrSkillNPC::Text1CD, nullptr, nullptr, FieldCodes::None, "Label0(8)"},
    {db::kCancelable, &ui::FrSkillNPC::Text1D, &ui::FrSkillNPC::List1D, &ui::FrSkillNPC::Combo1D,
     FieldCodes::Cancels, "Label0(9)"},
    {db::kCondition, &ui::FrSkillNPC::Text1E, &ui::FrSkillNPC::List1E, &ui::FrSkillNPC::Combo1E,
     FieldCodes::Conditions, "Label0(10)"},
    {db::kConditionValue, &ui::FrSkillNPC::Text1F, nullptr, nullptr, FieldCodes::None,
     "Label0(11)"},
}};

constexpr bool rowsInFieldOrder() {
  for (size_t f = 0; f < kFieldTable.size(); ++f)
    if (kFieldTable[f].field != static_cast<int>(f)) return false;
  return true;
}
static_assert(rowsInFieldOrder(), "row f of kFieldTable is field f");

// The row of field (0 … kSkillFieldCount - 1).
inline const FieldRow& fieldRow(int field) {
  return kFieldTable.at(static_cast<size_t>(field));
}

}  // namespace editor
