#pragma once
#include <array>
#include <string>
#include <string_view>

namespace db {

// The ten fields of a skill-use rule, in file order.
enum SkillField : int {
  kMonsterLink = 0,
  kState,
  kSkillId,
  kSkillLevel,
  kRate,
  kCastTime,
  kDelay,
  kCancelable,
  kCondition,
  kConditionValue,
  kSkillFieldCount
};

struct SkillRecord {
  std::string monsterLink, state, skillId, skillLevel, rate, castTime, delay, cancelable, condition,
      conditionValue;

  std::string& operator[](int field);
  const std::string& operator[](int field) const;
  bool operator==(const SkillRecord&) const = default;
};

// The field's name in the program ("monsterLink"), for messages and machine output.
std::string_view fieldName(int field);

// The record's line as the file holds it: the ten fields joined by ",".
std::string joinFields(const SkillRecord& record);

}  // namespace db
