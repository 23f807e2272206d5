#pragma once
// The rules a value must pass before すべて置換 puts it into one field of many
// records: those of the window's editors, so that each record reads afterwards as
// if the user had chosen the value on its page and clicked 更新. A value the file
// cannot carry (a comma, a control character, a character outside code page 932),
// a number outside its box's limits or not written as the box leaves it, a code
// that is not in its choice list or spelt otherwise than the list spells it, a
// level that is no entry of the level list, blanks around a value the boxes trim:
// no record takes it. A record may refuse a value of its own: a level above the
// maximum of the record's skill, or a skill whose maximum is below the record's
// level (the level limit would change the level too).
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/skill_record.h"
#include "ui/fr_skill_npc.h"

namespace editor {

class ReplaceRules {
 public:
  // Reads the form's lists while it is made (on the window's thread); afterwards
  // recordRefusal may run on several threads at once.
  ReplaceRules(const ui::FrSkillNPC& form, int field, std::string value);

  int field() const { return field_; }
  const std::string& value() const { return value_; }
  // Why no record can take the value; empty when records may.
  const std::string& valueRefusal() const { return valueRefusal_; }
  // Whether recordRefusal looks at each record at all.
  bool checksRecords() const { return field_ == db::kSkillLevel || field_ == db::kSkillId; }
  // Why this record cannot take the value; empty when it can.
  std::string recordRefusal(const std::array<std::string_view, db::kSkillFieldCount>& record) const;

 private:
  std::string refusalOf(const ui::FrSkillNPC& form) const;
  // The maximum level of a skill as the maximum levels list holds it, by the skill's folded id.
  std::string_view maxLevelOf(std::string_view skillId) const;

  int field_;
  std::string value_;
  std::string valueRefusal_;
  std::unordered_map<std::string, std::string> maxLevels_;  // folded skill id: its maximum level
};

}  // namespace editor
