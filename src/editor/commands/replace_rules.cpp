/*
 * Decides whether one value may go into a field, first for all records at once and then for a
 * single record. The constructor reads the form's lists, judges the value itself and, for the two
 * fields whose answer depends on the record, copies the skills' maximum levels. From then on the
 * form is not needed: recordRefusal works from the value and that copy. A refusal is a text for
 * the user, and an empty string means no objection.
 */
#include "editor/commands/replace_rules.h"

#include <string>

#include "db/case_fold.h"
#include "db/skill_database.h"
#include "editor/form/field_bindings.h"
#include "editor/form/form_roles.h"
#include "rules/field_rules.h"
#include "rules/number_text.h"

namespace editor {

namespace {

std::string bracketed(std::string_view text) {
  return "「" + std::string(text) + "」";
}

constexpr std::string_view kBlanksAround = "前後の空白は入力欄が取り除きます";

}  // namespace

ReplaceRules::ReplaceRules(const ui::FrSkillNPC& form, int field, std::string value)
    : field_(field), value_(std::move(value)) {
  valueRefusal_ = refusalOf(form);
  // The map is filled only when recordRefusal will use it. The two lists are paired by position up
  // to the end of the shorter one, and of ids that fold alike the first keeps its level.
  if (!valueRefusal_.empty() || !checksRecords()) return;
  for (int32_t i = 0; i < skillIdCodes(form).count() && i < skillMaxLevels(form).count(); ++i)
    maxLevels_.emplace(db::foldCase(skillIdCodes(form).entry(i)), skillMaxLevels(form).entry(i));
}

std::string ReplaceRules::refusalOf(const ui::FrSkillNPC& form) const {
  if (std::string reason = db::unwritableReason(value_); !reason.empty()) return reason;
  const FieldBinding& binding = fieldBinding(field_);
  const rules::FieldDescriptor& descriptor = binding.descriptor();
  if (descriptor.kind == rules::FieldKind::Number) {
    switch (rules::numberFault(value_, descriptor.limit)) {
      case rules::NumberFault::NotNumber:
        return bracketed(value_) + "は数値ではありません";
      case rules::NumberFault::AboveLimit:
        return bracketed(value_) + "は上限の " + std::string(descriptor.limit.digits) +
               " を超えています";
      case rules::NumberFault::BlanksAround:
        return std::string(kBlanksAround);
      case rules::NumberFault::None:
        return {};
    }
  }
  if (descriptor.kind == rules::FieldKind::Level) {
    const int32_t selection = rules::levelSelection(value_);
    // The text must also come back unchanged from its selection, so another spelling of a listed
    // level is refused too.
    if (selection < 0 || selection >= levelLabels(form).count() ||
        rules::levelText(selection) != value_)
      return bracketed(value_) + "はレベルの一覧にありません(0 から " +
             std::to_string(levelLabels(form).count() - 1) + " の整数)";
    return {};
  }
  if (descriptor.kind == rules::FieldKind::Text) {
    if (rules::trimBlanks(value_) != value_) return std::string(kBlanksAround);
    return {};
  }
  const ui::ListBox& codes = form.*binding.codeList;
  const int32_t entry = codes.findExact(value_);
  if (entry < 0) return bracketed(value_) + "は選べる値の一覧にありません";
  // Headings are found like any other entry, so only their position rules them out.
  if (field_ == db::kMonsterLink && entry < rules::kFirstMonsterEntry)
    return bracketed(value_) + "はモンスター表の見出しの行です";
  if (codes.entry(entry) != value_)
    return "一覧では" + bracketed(codes.entry(entry)) + "と書かれています";
  return {};
}

std::string_view ReplaceRules::maxLevelOf(std::string_view skillId) const {
  // Folded as the keys were, or ids in another case would miss. An unlisted skill gives an empty
  // view; other views point into the map, which stays unchanged after construction.
  const auto found = maxLevels_.find(db::foldCase(skillId));
  return found == maxLevels_.end() ? std::string_view{} : std::string_view(found->second);
}

std::string ReplaceRules::recordRefusal(
    const std::array<std::string_view, db::kSkillFieldCount>& record) const {
  if (field_ == db::kSkillLevel) {
    const std::string_view maximum = maxLevelOf(record[db::kSkillId]);
    const int32_t level = rules::levelSelection(value_);
    // Refused when the limit would lower the level: if 10 were cut to 5, 5 < 10 gives the reason.
    if (rules::limitedLevel(level, maximum) < level)
      return "スキル " + std::string(record[db::kSkillId]) + " の最大レベルは " +
             std::string(maximum) + " です";
  } else if (field_ == db::kSkillId) {
    // Here the maximum is that of the new skill, and the level is the record's own.
    const std::string_view maximum = maxLevelOf(value_);
    const int32_t level = rules::levelSelection(record[db::kSkillLevel]);
    if (rules::limitedLevel(level, maximum) < level)
      return "レベル " + std::string(record[db::kSkillLevel]) + " は " + value_ + " の最大レベル " +
             std::string(maximum) + " を超えています";
  }
  return {};
}

}  // namespace editor
