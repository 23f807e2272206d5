#include "editor/form/field_linkage.h"

#include <string>

#include "db/skill_record.h"
#include "editor/form/field_bindings.h"
#include "editor/form/form_roles.h"
#include "rules/field_rules.h"
#include "rules/number_text.h"
#include "ui/str_ctrl.h"

namespace editor {

namespace {

// What a field's code list does on a Click after its label list follows it.
void afterCodeClick(ui::FrSkillNPC& f, int field) {
  if (field == db::kSkillId) {
    skillMaxLevels(f).setListIndex(skillIdCodes(f).listIndex());
  } else if (field == db::kCondition) {
    if (conditionCodes(f).listIndex() == rules::kNoConditionEntry)
      conditionValueBox(f).setText(rules::kNoConditionValue);
  }
}

// What a field's label list does on a Click after its code list follows it.
void afterLabelClick(ui::FrSkillNPC& f, int field) {
  if (field == db::kMonsterLink) monsterIds(f).setListIndex(monsterNames(f).listIndex());
}

// A code field: its value box resolves the code in the code list, which the label
// list mirrors, and back.
void connectCode(ui::FrSkillNPC& f, const FieldBinding& b, Connections& connections) {
  ui::ListBox& codes = f.*b.codeList;
  ui::DropDownList& labels = f.*b.labelList;
  const int field = b.field;
  if (b.valueBox) {
    ui::TextBox& box = f.*b.valueBox;
    ui::Label* found = b.foundCode ? &(f.*b.foundCode) : nullptr;
    connections.connect(box.Change, [&box, &codes, found] {
      const int32_t i = selectExact(codes, box.text());
      if (found) found->setCaption(codes.entry(i));
    });
  }
  connections.connect(codes.Click, [&f, &codes, &labels, field] {
    labels.setListIndex(codes.listIndex());
    afterCodeClick(f, field);
  });
  connections.connect(labels.Click, [&f, &codes, &labels, field] {
    codes.setListIndex(labels.listIndex());
    afterLabelClick(f, field);
  });
}

}  // namespace

int32_t selectExact(ui::ListBox& list, std::string_view text) {
  const int32_t found = list.findExact(text);
  list.setListIndex(found);
  return found;
}

void applyLevelLimit(ui::FrSkillNPC& form) {
  const int32_t s = levelLabels(form).listIndex();
  const int32_t m = rules::limitedLevel(s, skillMaxLevels(form).text());
  if (m < s) levelLabels(form).setListIndex(m);  // raises this Click again, which finds m == s
  levelBox(form).setText(rules::levelText(levelLabels(form).listIndex()));
}

void checkNumberBox(ui::TextBox& box, rules::NumberLimit limit) {
  box.setText(rules::checkedNumberText(box.text(), limit));
}

void trimConditionValue(ui::TextBox& box) {
  box.setText(std::string(rules::trimBlanks(box.text())));
}

void connectFieldLinkage(ui::FrSkillNPC& form, Connections& connections) {
  auto& f = form;
  auto on = [&connections](ui::Event& event, std::function<void()> handler) {
    connections.connect(event, std::move(handler));
  };

  for (const FieldBinding& b : kFieldBindings) {
    switch (b.descriptor().kind) {
      case rules::FieldKind::Code:
        connectCode(f, b, connections);
        break;
      case rules::FieldKind::Level:
        // The level box selects a row of the level labels, whose Click holds it
        // within the skill's maximum.
        on((f.*b.valueBox).Change,
           [&f] { levelLabels(f).setListIndex(rules::levelSelection(levelBox(f).text())); });
        on((f.*b.labelList).Click, [&f] { applyLevelLimit(f); });
        break;
      case rules::FieldKind::Number: {
        ui::TextBox* box = &(f.*b.valueBox);
        const rules::NumberLimit limit = b.descriptor().limit;
        on(box->GotFocus, [box] { StrCtrl::selectAllText(*box); });
        // What an input method commits into a number box in full width arrives in
        // ASCII.
        box->setTypingRule(rules::halfWidthNumberCharacters);
        on(box->LostFocus, [box, limit] { checkNumberBox(*box, limit); });
        break;
      }
      case rules::FieldKind::Text: {
        // Free text (the condition value) keeps what is typed.
        ui::TextBox* box = &(f.*b.valueBox);
        on(box->GotFocus, [box] { StrCtrl::selectAllText(*box); });
        on(box->LostFocus, [box] { trimConditionValue(*box); });
        break;
      }
    }
  }

  // The monster group's ids: entry 0 (the table's header) is never left selected.
  on(monsterIds(f).Click, [&f] {
    // With a one-record monster table there is no entry 1: selecting it selects
    // nothing, and since nothing stays nothing the rule ends there.
    const int32_t wanted = rules::monsterIdSelection(monsterIds(f).listIndex());
    if (wanted != monsterIds(f).listIndex()) monsterIds(f).setListIndex(wanted);
    monsterNames(f).setListIndex(monsterIds(f).listIndex());
  });

  // The skill's maximum level.
  on(skillMaxLevels(f).Click, [&f] { shownMaxLevelBox(f).setText(skillMaxLevels(f).text()); });

  // The helper list of skills for the condition value.
  on(conditionSkillNames(f).Click,
     [&f] { conditionSkillIdCodes(f).setListIndex(conditionSkillNames(f).listIndex()); });
  on(conditionSkillIdCodes(f).Click,
     [&f] { conditionValueBox(f).setText(conditionSkillIdCodes(f).text()); });
}

}  // namespace editor
