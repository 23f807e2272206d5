#pragma once
// The window's controls by the part they play in the editor. The form keeps the
// names its designer gave them (Command3, Slider0, Combo1ID); the editor reaches a
// control through its role here, so that its code says what it means: the save
// button, the page box, the monster ids.
//
// Each accessor takes the form as it is given: a const form gives a const control.
#include <concepts>
#include <type_traits>

#include "ui/fr_skill_npc.h"

namespace editor {

template <class Form>
concept WindowForm = std::same_as<std::remove_const_t<Form>, ui::FrSkillNPC>;

// Control, const when Form is.
template <class Form, class Control>
using ControlOf = std::conditional_t<std::is_const_v<Form>, const Control, Control>;

// Paging.

// The page number the user types or a command writes; its Change shows the page.
template <WindowForm Form>
ControlOf<Form, ui::TextBox>& pageBox(Form& form) {
  return form.Text0;
}
// The page shown (Value) and the last page (Max).
template <WindowForm Form>
ControlOf<Form, ui::Slider>& pageHolder(Form& form) {
  return form.Slider0;
}
template <WindowForm Form>
ControlOf<Form, ui::PushButton>& previousPageButton(Form& form) {
  return form.Command1D;
}
template <WindowForm Form>
ControlOf<Form, ui::PushButton>& nextPageButton(Form& form) {
  return form.Command1F;
}
// The menu's next and previous page entries.
template <WindowForm Form>
ControlOf<Form, ui::MenuEntry>& nextPageEntry(Form& form) {
  return form.mnuNext;
}
template <WindowForm Form>
ControlOf<Form, ui::MenuEntry>& previousPageEntry(Form& form) {
  return form.mnuBack;
}
// One row for each record, row 0 the header's; a click shows the row's page.
template <WindowForm Form>
ControlOf<Form, ui::ListBox>& recordList(Form& form) {
  return form.List1N;
}
// The line under the field editors that shows the page's record as its items.
template <WindowForm Form>
ControlOf<Form, ui::Label>& previewLine(Form& form) {
  return form.Label1NA;
}

// The commands on whole records.

template <WindowForm Form>
ControlOf<Form, ui::PushButton>& updateButton(Form& form) {
  return form.Command1;
}
template <WindowForm Form>
ControlOf<Form, ui::PushButton>& addButton(Form& form) {
  return form.Command2;
}
// The save button beside the add button, and the menu's save entry.
template <WindowForm Form>
ControlOf<Form, ui::PushButton>& saveButton(Form& form) {
  return form.Command3;
}
template <WindowForm Form>
ControlOf<Form, ui::MenuEntry>& saveEntry(Form& form) {
  return form.MunFileSave;
}

// The monster's controls: the names the user picks, the ids beside them, and the
// hidden link keys in the same rows. (Each field's value box, code list and label
// list are in field_bindings.h; these are the roles code names one by one.)

template <WindowForm Form>
ControlOf<Form, ui::DropDownList>& monsterNames(Form& form) {
  return form.Combo1N;
}
template <WindowForm Form>
ControlOf<Form, ui::DropDownList>& monsterIds(Form& form) {
  return form.Combo1ID;
}
template <WindowForm Form>
ControlOf<Form, ui::ListBox>& monsterLinkCodes(Form& form) {
  return form.List1N2;
}

// The state's labels and codes.

template <WindowForm Form>
ControlOf<Form, ui::DropDownList>& stateLabels(Form& form) {
  return form.Combo1A;
}
template <WindowForm Form>
ControlOf<Form, ui::ListBox>& stateCodes(Form& form) {
  return form.List1A;
}

// The skill's names and ids, with the maximum level of each skill in the same
// rows, and the shown skill's maximum level.

template <WindowForm Form>
ControlOf<Form, ui::DropDownList>& skillNames(Form& form) {
  return form.Combo1B;
}
template <WindowForm Form>
ControlOf<Form, ui::ListBox>& skillIdCodes(Form& form) {
  return form.List1B;
}
template <WindowForm Form>
ControlOf<Form, ui::ListBox>& skillMaxLevels(Form& form) {
  return form.List1C;
}
template <WindowForm Form>
ControlOf<Form, ui::TextBox>& shownMaxLevelBox(Form& form) {
  return form.Text1CM;
}

// The level's labels and its value box.

template <WindowForm Form>
ControlOf<Form, ui::DropDownList>& levelLabels(Form& form) {
  return form.Combo1C;
}
template <WindowForm Form>
ControlOf<Form, ui::TextBox>& levelBox(Form& form) {
  return form.Text1C;
}

// The interruption flag's labels and codes.

template <WindowForm Form>
ControlOf<Form, ui::DropDownList>& cancelLabels(Form& form) {
  return form.Combo1D;
}
template <WindowForm Form>
ControlOf<Form, ui::ListBox>& cancelCodes(Form& form) {
  return form.List1D;
}

// The condition's labels and codes, and the condition value the user types or
// picks as a skill.

template <WindowForm Form>
ControlOf<Form, ui::DropDownList>& conditionLabels(Form& form) {
  return form.Combo1E;
}
template <WindowForm Form>
ControlOf<Form, ui::ListBox>& conditionCodes(Form& form) {
  return form.List1E;
}
template <WindowForm Form>
ControlOf<Form, ui::TextBox>& conditionValueBox(Form& form) {
  return form.Text1F;
}
template <WindowForm Form>
ControlOf<Form, ui::DropDownList>& conditionSkillNames(Form& form) {
  return form.Combo1F;
}
template <WindowForm Form>
ControlOf<Form, ui::ListBox>& conditionSkillIdCodes(Form& form) {
  return form.List1F;
}

}  // namespace editor
