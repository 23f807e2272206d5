#pragma once
// What each field of a record is, one descriptor per field in field order: the
// caption the window shows beside it, what kind of value it holds, the limit of a
// number, and the list whose entries label its value for the user. The form's
// layout takes its captions from here; the editor ties each descriptor to its
// controls (editor/form/field_bindings.h); the checker, the matcher, the find window's
// replacement and the messages read the descriptors alone.
#include <array>
#include <cstdint>
#include <string_view>

#include "db/skill_record.h"

namespace rules {

// How the window takes a field's value.
enum class FieldKind {
  Code,    // a code, resolved in a code list and shown by its label
  Level,   // a level, selected in the level list and held within the skill's maximum
  Number,  // a number, checked against its limit when its box is left
  Text,    // free text; its box trims the blanks around it
};

// The code list a Code field is resolved in.
enum class CodeList { None, Monsters, States, Skills, Cancels, Conditions };

// The list whose entries the window shows for a field's value.
enum class LabelList {
  None,
  MonsterNames,  // the monster table's names, with its ids beside them
  StateLabels,
  SkillNames,
  LevelLabels,
  CancelLabels,
  ConditionLabels,
};

struct NumberLimit {
  uint32_t value;
  std::string_view digits;  // written above the limit
};

struct FieldDescriptor {
  db::SkillField field;
  std::string_view caption;  // as the window shows it
  FieldKind kind;
  CodeList codes = CodeList::None;
  LabelList labels = LabelList::None;
  NumberLimit limit{};  // of a Number field
};

inline constexpr std::array<FieldDescriptor, db::kSkillFieldCount> kFields{{
    {db::kMonsterLink, "モンスター名", FieldKind::Code, CodeList::Monsters,
     LabelList::MonsterNames},
    {db::kState, "状況", FieldKind::Code, CodeList::States, LabelList::StateLabels},
    {db::kSkillId, "使用スキル", FieldKind::Code, CodeList::Skills, LabelList::SkillNames},
    {db::kSkillLevel, "スキルレベル", FieldKind::Level, CodeList::None, LabelList::LevelLabels},
    {db::kRate,
     "スキル使用確立",
     FieldKind::Number,
     CodeList::None,
     LabelList::None,
     {10000, "10000"}},
    {db::kCastTime,
     "詠唱時間",
     FieldKind::Number,
     CodeList::None,
     LabelList::None,
     {10000, "10000"}},
    {db::kDelay,
     "スキル再使用可能までの時間(ms単位)",
     FieldKind::Number,
     CodeList::None,
     LabelList::None,
     {3600000, "3600000"}},
    {db::kCancelable, "詠唱妨害が可能か否か", FieldKind::Code, CodeList::Cancels,
     LabelList::CancelLabels},
    {db::kCondition, "使用条件１", FieldKind::Code, CodeList::Conditions,
     LabelList::ConditionLabels},
    {db::kConditionValue, "使用条件２", FieldKind::Text},
}};

constexpr bool descriptorsInFieldOrder() {
  for (size_t f = 0; f < kFields.size(); ++f)
    if (kFields[f].field != static_cast<int>(f)) return false;
  return true;
}
static_assert(descriptorsInFieldOrder(), "descriptor f of kFields is field f");

// The descriptor of field (0 … kSkillFieldCount - 1).
constexpr const FieldDescriptor& fieldDescriptor(int field) {
  return kFields.at(static_cast<size_t>(field));
}

// The caption the user sees for a field ("使用条件２" for conditionValue).
constexpr std::string_view fieldCaption(int field) {
  return fieldDescriptor(field).caption;
}

// The limit of a Number field, or nullptr for a field without one.
constexpr const NumberLimit* numberLimit(int field) {
  const FieldDescriptor& d = fieldDescriptor(field);
  return d.kind == FieldKind::Number ? &d.limit : nullptr;
}

}  // namespace rules
