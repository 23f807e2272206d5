#include "editor/form/field_linkage.h"

#include <string>

#include "db/skill_record.h"
#include "editor/form/form_roles.h"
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
  const int32_t s = levelLabels(form).listIndex();
  const int32_t m = limitedLevel(s, skillMaxLevels(form).text());
  if (m < s) levelLabels(form).setListIndex(m);  // raises this Click again, which finds m == s
  levelBox(form).setText(levelText(levelLabels(form).listIndex()));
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
  on(monsterLinkBox(f).Change, [&f] {
    const int32_t i = selectExact(monsterLinkCodes(f), monsterLinkBox(f).text());
    foundMonsterLink(f).setCaption(monsterLinkCodes(f).entry(i));
  });
  on(monsterLinkCodes(f).Click,
     [&f] { monsterNames(f).setListIndex(monsterLinkCodes(f).listIndex()); });
  on(monsterNames(f).Click, [&f] {
    monsterLinkCodes(f).setListIndex(monsterNames(f).listIndex());
    monsterIds(f).setListIndex(monsterNames(f).listIndex());
  });
  on(monsterIds(f).Click, [&f] {
    // With a one-record monster table there is no entry 1: selecting it selects
    // nothing, and since nothing stays nothing the rule ends there.
    const int32_t wanted = monsterIdSelection(monsterIds(f).listIndex());
    if (wanted != monsterIds(f).listIndex()) monsterIds(f).setListIndex(wanted);
    monsterNames(f).setListIndex(monsterIds(f).listIndex());
  });

  // The state.
  on(stateCodes(f).Click, [&f] { stateLabels(f).setListIndex(stateCodes(f).listIndex()); });
  on(stateLabels(f).Click, [&f] { stateCodes(f).setListIndex(stateLabels(f).listIndex()); });

  // The skill, with its maximum level.
  on(skillIdBox(f).Change, [&f] {
    const int32_t i = selectExact(skillIdCodes(f), skillIdBox(f).text());
    foundSkillId(f).setCaption(skillIdCodes(f).entry(i));
  });
  on(skillIdCodes(f).Click, [&f] {
    skillNames(f).setListIndex(skillIdCodes(f).listIndex());
    skillMaxLevels(f).setListIndex(skillIdCodes(f).listIndex());
  });
  on(skillNames(f).Click, [&f] { skillIdCodes(f).setListIndex(skillNames(f).listIndex()); });
  on(skillMaxLevels(f).Click, [&f] { shownMaxLevelBox(f).setText(skillMaxLevels(f).text()); });

  // The level.
  on(levelBox(f).Change, [&f] { levelLabels(f).setListIndex(levelSelection(levelBox(f).text())); });
  on(levelLabels(f).Click, [&f] { applyLevelLimit(f); });

  // The number boxes and the condition value.
  for (ui::TextBox* box : {&rateBox(f), &castTimeBox(f), &delayBox(f), &conditionValueBox(f)})
    on(box->GotFocus, [box] { StrCtrl::selectAllText(*box); });
  // What an input method commits into a number box in full width arrives in ASCII;
  // the condition value is free text and keeps what is typed.
  for (ui::TextBox* box : {&rateBox(f), &castTimeBox(f), &delayBox(f)})
    box->setTypingRule(halfWidthNumberCharacters);
  on(rateBox(f).LostFocus, [&f] { checkNumberBox(rateBox(f), *numberBoxLimit(db::kRate)); });
  on(castTimeBox(f).LostFocus,
     [&f] { checkNumberBox(castTimeBox(f), *numberBoxLimit(db::kCastTime)); });
  on(delayBox(f).LostFocus, [&f] { checkNumberBox(delayBox(f), *numberBoxLimit(db::kDelay)); });
  on(conditionValueBox(f).LostFocus, [&f] { trimConditionValue(conditionValueBox(f)); });

  // The interruption flag.
  on(cancelBox(f).Change, [&f] { cancelCodes(f).setText(cancelBox(f).text()); });
  on(cancelCodes(f).Click, [&f] { cancelLabels(f).setListIndex(cancelCodes(f).listIndex()); });
  on(cancelLabels(f).Click, [&f] { cancelCodes(f).setListIndex(cancelLabels(f).listIndex()); });

  // The condition; "無条件" (entry 0) writes "0" into the condition value.
  on(conditionBox(f).Change, [&f] { conditionCodes(f).setText(conditionBox(f).text()); });
  on(conditionCodes(f).Click, [&f] {
    conditionLabels(f).setListIndex(conditionCodes(f).listIndex());
    if (conditionCodes(f).listIndex() == 0) conditionValueBox(f).setText("0");
  });
  on(conditionLabels(f).Click,
     [&f] { conditionCodes(f).setListIndex(conditionLabels(f).listIndex()); });

  // The helper list of skills for the condition value.
  on(conditionSkillNames(f).Click,
     [&f] { conditionSkillIdCodes(f).setListIndex(conditionSkillNames(f).listIndex()); });
  on(conditionSkillIdCodes(f).Click,
     [&f] { conditionValueBox(f).setText(conditionSkillIdCodes(f).text()); });
}

}  // namespace editor
