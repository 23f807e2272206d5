#include "ui/fr_skill_npc.h"

#include <string>

namespace ui {

namespace {
template <size_t... I>
std::array<Label, sizeof...(I)> labelArray(std::index_sequence<I...>) {
  // Expands to Label0(0) up to Label0(13), the names the layout table uses.
  return {Label("Label0(" + std::to_string(I) + ")")...};
}
}  // namespace

std::array<Label, 14> FrSkillNPC::makeLabel0() {
  return labelArray(std::make_index_sequence<14>());
}

FrSkillNPC::FrSkillNPC() {
  controls_ = {&window,        &Frame1,          &Text0,
               &Command1D,     &Command1F,       &Command1,
               &Command3,      &Command2,        &Slider0,
               &Frame1D,       &Combo1N,         &Combo1ID,
               &Combo1A,       &Combo1B,         &Combo1C,
               &Combo1D,       &Combo1E,         &Combo1F,
               &List1N,        &Text1CM,         &Text1P,
               &Text1CT,       &Text1CD,         &Text1F,
               &Label1NA,      &List1N2,         &List1A,
               &List1B,        &List1C,          &List1D,
               &List1E,        &List1F,          &Text1N2,
               &Text1B,        &Text1C,          &Text1D,
               &Text1E,        &Label1N,         &Label1B,
               &MunFile,       &MunFileSave,     &mnuKinou,
               &mnuNext,       &mnuBack,         &mnuRenw,
               &mnuEdit,       &mnuEditUndo,     &mnuEditRedo,
               &mnuEditFind,   &mnuEditFindNext, &mnuEditFindPrevious,
               &mnuEditInsert, &mnuEditDelete};
  for (Label& label : Label0) controls_.push_back(&label);
  applyDesign();
}

Control* FrSkillNPC::control(std::string_view name) {
  // The find window's controls are not in this list, so "FindNext" gives nullptr.
  for (Control* c : controls_)
    if (c->name() == name) return c;
  return nullptr;
}

void FrSkillNPC::applyDesign() {
  window.setCaption(kWindowCaption);
  for (const LayoutEntry& e : formLayout()) {
    Control* c = control(e.name);
    if (!c) continue;
    // The flags only switch off; a control without them keeps the state it was constructed with.
    if (e.hidden) c->setVisible(false);
    if (e.disabled) c->setEnabled(false);
    if (auto* captioned = dynamic_cast<CaptionedControl*>(c)) captioned->setCaption(e.caption);
    if (auto* box = dynamic_cast<TextBox*>(c)) {
      box->setMaxLength(e.maxLength);
      box->setReadOnly(e.readOnly);
    }
  }
  for (const MenuLayout& m : menuLayout()) {
    if (isSeparator(m)) continue;
    // Unchecked, unlike the lookup above: menuLayout may only name entries that exist here as
    // MenuEntry members.
    auto* entry = static_cast<MenuEntry*>(control(m.name));
    entry->setCaption(m.caption);
    entry->setShortcut(std::string(m.shortcut));
    if (m.disabled) entry->setEnabled(false);
  }
}

}  // namespace ui
