#include "editor/current_values.h"

#include <array>

#include "db/skill_database.h"

namespace editor {

db::SkillRecord currentValues(const ui::FrSkillNPC& form) {
  db::SkillRecord values;
  values.monsterLink = form.List1N2.text();
  values.state = form.List1A.text();
  values.skillId = form.List1B.text();
  values.skillLevel = form.Text1C.text();
  values.rate = form.Text1P.text();
  values.castTime = form.Text1CT.text();
  values.delay = form.Text1CD.text();
  values.cancelable = form.List1D.text();
  values.condition = form.List1E.text();
  values.conditionValue = form.Text1F.text();
  return values;
}

std::string_view fieldCaption(int field) {
  static constexpr std::array<std::string_view, db::kSkillFieldCount> kCaptions{
      "モンスター名",
      "状況",
      "使用スキル",
      "スキルレベル",
      "スキル使用確立",
      "詠唱時間",
      "スキル再使用可能までの時間(ms単位)",
      "詠唱妨害が可能か否か",
      "使用条件１",
      "使用条件２",
  };
  return kCaptions.at(static_cast<size_t>(field));
}

std::optional<UnwritableField> firstUnwritableField(const db::SkillRecord& values) {
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    std::string reason = db::unwritableReason(values[f]);
    if (!reason.empty()) return UnwritableField{f, std::move(reason)};
  }
  return std::nullopt;
}

}  // namespace editor
