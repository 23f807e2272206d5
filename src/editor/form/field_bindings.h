#pragma once
// Where each field of a record lives in the window: one binding per field in field
// order, tying the field's descriptor (rules/fields.h: its caption, kind, limit and
// labels) to its controls. The one mapping of fields to controls, which showing a
// page, taking the current values, the linkage, the matcher and the find window's
// replacement loop over.
//
// A binding names the value box a shown page writes the field into, the hidden code
// list whose selection an update takes, the visible list that shows it to the user and
// the label whose caption names the field. A field without a code list is taken from
// its box; one without a box (the state) is written straight into its code list; one
// without a label list is edited in its box itself.
#include <array>
#include <string_view>

#include "db/skill_record.h"
#include "rules/fields.h"
#include "ui/fr_skill_npc.h"

namespace editor {

struct FieldBinding {
  db::SkillField field;
  ui::TextBox ui::FrSkillNPC::*valueBox;        // nullptr: written into codeList
  ui::ListBox ui::FrSkillNPC::*codeList;        // nullptr: taken from valueBox
  ui::DropDownList ui::FrSkillNPC::*labelList;  // nullptr: valueBox is what the user edits
  ui::DropDownList ui::FrSkillNPC::*idList;     // the monster's id beside its name; or nullptr
  ui::Label ui::FrSkillNPC::*foundCode;         // shows the code list's entry a typed code finds
  std::string_view captionLabel;                // the control whose caption names the field

  constexpr const rules::FieldDescriptor& descriptor() const {
    return rules::fieldDescriptor(field);
  }
};

inline constexpr std::array<FieldBinding, db::kSkillFieldCount> kFieldBindings{{
    {db::kMonsterLink, &ui::FrSkillNPC::Text1N2, &ui::FrSkillNPC::List1N2, &ui::FrSkillNPC::Combo1N,
     &ui::FrSkillNPC::Combo1ID, &ui::FrSkillNPC::Label1N, "Label0(1)"},
    {db::kState, nullptr, &ui::FrSkillNPC::List1A, &ui::FrSkillNPC::Combo1A, nullptr, nullptr,
     "Label0(2)"},
    {db::kSkillId, &ui::FrSkillNPC::Text1B, &ui::FrSkillNPC::List1B, &ui::FrSkillNPC::Combo1B,
     nullptr, &ui::FrSkillNPC::Label1B, "Label0(3)"},
    {db::kSkillLevel, &ui::FrSkillNPC::Text1C, nullptr, &ui::FrSkillNPC::Combo1C, nullptr, nullptr,
     "Label0(4)"},
    // Label0(5) names no field: it stands beside the skill's maximum level.
    {db::kRate, &ui::FrSkillNPC::Text1P, nullptr, nullptr, nullptr, nullptr, "Label0(6)"},
    {db::kCastTime, &ui::FrSkillNPC::Text1CT, nullptr, nullptr, nullptr, nullptr, "Label0(7)"},
    {db::kDelay, &ui::FrSkillNPC::Text1CD, nullptr, nullptr, nullptr, nullptr, "Label0(8)"},
    {db::kCancelable, &ui::FrSkillNPC::Text1D, &ui::FrSkillNPC::List1D, &ui::FrSkillNPC::Combo1D,
     nullptr, nullptr, "Label0(9)"},
    {db::kCondition, &ui::FrSkillNPC::Text1E, &ui::FrSkillNPC::List1E, &ui::FrSkillNPC::Combo1E,
     nullptr, nullptr, "Label0(10)"},
    {db::kConditionValue, &ui::FrSkillNPC::Text1F, nullptr, nullptr, nullptr, nullptr,
     "Label0(11)"},
}};

constexpr bool bindingsInFieldOrder() {
  for (size_t f = 0; f < kFieldBindings.size(); ++f)
    if (kFieldBindings[f].field != static_cast<int>(f)) return false;
  return true;
}
static_assert(bindingsInFieldOrder(), "binding f of kFieldBindings is field f");

// A field has a code list exactly when its descriptor resolves codes.
constexpr bool codeListsAsDescribed() {
  for (const FieldBinding& b : kFieldBindings)
    if ((b.codeList != nullptr) != (b.descriptor().kind == rules::FieldKind::Code)) return false;
  return true;
}
static_assert(codeListsAsDescribed(), "a Code field has a code list, and only it");

// The binding of field (0 … kSkillFieldCount - 1).
inline const FieldBinding& fieldBinding(int field) {
  return kFieldBindings.at(static_cast<size_t>(field));
}

}  // namespace editor
