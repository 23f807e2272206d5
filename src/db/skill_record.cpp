/*
 * Gives a record's fields a number each, so that callers can loop over them in file order, and
 * joins them that way into the line a save or an append writes.
 */
#include "db/skill_record.h"

#include <stdexcept>

namespace db {
namespace {

// Record is deduced as SkillRecord or const SkillRecord, so this one switch serves both subscript
// operators and returns a reference as mutable as the record.
template <class Record>
auto& fieldOf(Record& record, int field) {
  switch (field) {
    case kMonsterLink:
      return record.monsterLink;
    case kState:
      return record.state;
    case kSkillId:
      return record.skillId;
    case kSkillLevel:
      return record.skillLevel;
    case kRate:
      return record.rate;
    case kCastTime:
      return record.castTime;
    case kDelay:
      return record.delay;
    case kCancelable:
      return record.cancelable;
    case kCondition:
      return record.condition;
    case kConditionValue:
      return record.conditionValue;
    default:
      throw std::out_of_range("a skill record has no field " + std::to_string(field));
  }
}

}  // namespace

std::string& SkillRecord::operator[](int field) {
  return fieldOf(*this, field);
}
const std::string& SkillRecord::operator[](int field) const {
  return fieldOf(*this, field);
}

std::string_view fieldName(int field) {
  static constexpr std::string_view kNames[kSkillFieldCount] = {
      "monsterLink", "state", "skillId",    "skillLevel", "rate",
      "castTime",    "delay", "cancelable", "condition",  "conditionValue"};
  // The array has no bounds check of its own; kSkillFieldCount is refused too, being one past the
  // last name.
  if (field < 0 || field >= kSkillFieldCount)
    throw std::out_of_range("a skill record has no field " + std::to_string(field));
  return kNames[field];
}

// Values go in unquoted and unchecked, so a comma inside one would read back as a further item.
std::string joinFields(const SkillRecord& record) {
  std::string line;
  for (int field = 0; field < kSkillFieldCount; ++field) {
    if (field > 0) line += ',';
    line += record[field];
  }
  return line;
}

}  // namespace db
