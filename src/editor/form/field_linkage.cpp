#include "editor/form/field_linkage.h"

#include <string>

#include "db/skill_record.h"
#include "editor/form/number_text.h"
#include "ui/str_ctrl.h"

namespace editor {

int32_t selectExact(ui::ListBox& list, std::string_view text) {
  const int32_t found = list.findExact(text);
  list.setListIndex(found);
  return found;
}

int32_t monsterIdSelection(int32_t selection) {
  return selection <= 0 ? kFirstMonsterEntry : selection;
}

int32_t levelSelection(std::string_view levelText) {
  // A text that is not a number (the empty text included) selects "なし" like the
  // value 0: the record's level is then shown as none rather than left as the
  // previous record's. A fraction rounds half to even. Whole values beyond the
  // list select its end: above 10 selects 10, which is at least every skill's
  // maximum, so the level limit then brings it down to the skill's own; below -1
  // selects -1, nothing.
  const auto number = parseDecimal(levelText);
  if (!number) return 0;
  return roundHalfEven(*number, -1, 10);
}

int32_t limitedLevel(int32_t selection, std::string_view maxLevel) {
  // Without a numeric maximum (no skill selected, or a maximum level that is not a
  // number) there is nothing to limit by, so the chosen level stays. A fractional
  // maximum is rounded like a level text.
  const auto maximum = parseDecimal(maxLevel);
  if (!maximum) return selection;
  const int32_t m = roundHalfEven(*maximum, -1, 10);
  return m < selection ? m : selection;
}

std::string levelText(int32_t selection) {
  return std::to_string(selection);
}

void applyLevelLimit(ui::FrSkillNPC& form) {
  const int32_t s = form.Combo1C.listIndex();
  const int32_t m = limitedLevel(s, form.List1C.text());
  if (m < s) form.Combo1C.setListIndex(m);  // raises this Click again, which finds m == s
  form.Text1C.setText(levelText(form.Combo1C.listIndex()));
}

const NumberLimit* numberBoxLimit(int field) {
  switch (field) {
    case db::kRate:
      return &kRateLimit;
    case db::kCastTime:
      return &kCastTimeLimit;
    case db::kDelay:
      return &kDelayLimit;
    default:
      return nullptr;
  }
}

std::string checkedNumberText(std::string_view text, NumberLimit limit) {
  // Digits in full width are digits: a stored value shown in the box reaches the
  // check as it is, and leaves it in ASCII. parseDecimal allows the blanks around a
  // number, so the trimmed text is the same number.
  const std::string half = halfWidthNumberCharacters(text);
  const auto number = parseDecimal(half);
  if (!number) return "0";
  if (isGreaterThan(*number, limit.value)) return std::string(limit.digits);
  return std::string(trimBlanks(half));
}

void checkNumberBox(ui::TextBox& box, NumberLimit limit) {
  box.setText(checkedNumberText(box.text(), limit));
}

void trimConditionValue(ui::TextBox& box) {
  box.setText(std::string(trimBlanks(box.text())));
}

void connectFieldLinkage(ui::FrSkillNPC& form, Connections& connections) {
  auto& f = form;
  auto on = [&connections](ui::Event& event, std::function<void()> handler) {
    connections.connect(event, std::move(handler));
  };

  // The monster group: link keys, names and ids; entry 0 is never left selected.
  on(f.Text1N2.Change, [&f] {
    const int32_t i = selectExact(f.List1N2, f.Text1N2.text());
    f.Label1N.setCaption(f.List1N2.entry(i));
  });
  on(f.List1N2.Click, [&f] { f.Combo1N.setListIndex(f.List1N2.listIndex()); });
  on(f.Combo1N.Click, [&f] {
    f.List1N2.setListIndex(f.Combo1N.listIndex());
    f.Combo1ID.setListIndex(f.Combo1N.listIndex());
  });
  on(f.Combo1ID.Click, [&f] {
    // With a one-record monster table there is no entry 1: selecting it selects
    // nothing, and since nothing stays nothing the rule ends there.
    const int32_t wanted = monsterIdSelection(f.Combo1ID.listIndex());
    if (wanted != f.Combo1ID.listIndex()) f.Combo1ID.setListIndex(wanted);
    f.Combo1N.setListIndex(f.Combo1ID.listIndex());
  });

  // The state.
  on(f.List1A.Click, [&f] { f.Combo1A.setListIndex(f.List1A.listIndex()); });
  on(f.Combo1A.Click, [&f] { f.List1A.setListIndex(f.Combo1A.listIndex()); });

  // The skill, with its maximum level.
  on(f.Text1B.Change, [&f] {
    const int32_t i = selectExact(f.List1B, f.Text1B.text());
    f.Label1B.setCaption(f.List1B.entry(i));
  });
  on(f.List1B.Click, [&f] {
    f.Combo1B.setListIndex(f.List1B.listIndex());
    f.List1C.setListIndex(f.List1B.listIndex());
  });
  on(f.Combo1B.Click, [&f] { f.List1B.setListIndex(f.Combo1B.listIndex()); });
  on(f.List1C.Click, [&f] { f.Text1CM.setText(f.List1C.text()); });

  // The level.
  on(f.Text1C.Change, [&f] { f.Combo1C.setListIndex(levelSelection(f.Text1C.text())); });
  on(f.Combo1C.Click, [&f] { applyLevelLimit(f); });

  // The number boxes and the condition value.
  for (ui::TextBox* box : {&f.Text1P, &f.Text1CT, &f.Text1CD, &f.Text1F})
    on(box->GotFocus, [box] { StrCtrl::selectAllText(*box); });
  // What an input method commits into a number box in full width arrives in ASCII;
  // the condition value is free text and keeps what is typed.
  for (ui::TextBox* box : {&f.Text1P, &f.Text1CT, &f.Text1CD})
    box->setTypingRule(halfWidthNumberCharacters);
  on(f.Text1P.LostFocus, [&f] { checkNumberBox(f.Text1P, *numberBoxLimit(db::kRate)); });
  on(f.Text1CT.LostFocus, [&f] { checkNumberBox(f.Text1CT, *numberBoxLimit(db::kCastTime)); });
  on(f.Text1CD.LostFocus, [&f] { checkNumberBox(f.Text1CD, *numberBoxLimit(db::kDelay)); });
  on(f.Text1F.LostFocus, [&f] { trimConditionValue(f.Text1F); });

  // The interruption flag.
  on(f.Text1D.Change, [&f] { f.List1D.setText(f.Text1D.text()); });
  on(f.List1D.Click, [&f] { f.Combo1D.setListIndex(f.List1D.listIndex()); });
  on(f.Combo1D.Click, [&f] { f.List1D.setListIndex(f.Combo1D.listIndex()); });

  // The condition; "無条件" (entry 0) writes "0" into the condition value.
  on(f.Text1E.Change, [&f] { f.List1E.setText(f.Text1E.text()); });
  on(f.List1E.Click, [&f] {
    f.Combo1E.setListIndex(f.List1E.listIndex());
    if (f.List1E.listIndex() == 0) f.Text1F.setText("0");
  });
  on(f.Combo1E.Click, [&f] { f.List1E.setListIndex(f.Combo1E.listIndex()); });

  // The helper list of skills for the condition value.
  on(f.Combo1F.Click, [&f] { f.List1F.setListIndex(f.Combo1F.listIndex()); });
  on(f.List1F.Click, [&f] { f.Text1F.setText(f.List1F.text()); });
}

}  // namespace editor
