#include "rules/field_rules.h"

#include "db/skill_database.h"
#include "rules/number_text.h"

namespace rules {

CodeMatch resolveCode(const db::FoldedList& codes, std::string_view code) {
  const int32_t found = codes.findExact(code);
  return {found, found >= 0 && codes.entry(found) == code};
}

int32_t monsterIdSelection(int32_t selection) {
  return selection <= 0 ? kFirstMonsterEntry : selection;
}

int32_t monsterEntry(int32_t found, int32_t linkCount) {
  const int32_t entry = monsterIdSelection(found);
  return entry < linkCount ? entry : -1;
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

NumberFault numberFault(std::string_view value, NumberLimit limit) {
  // The same verdict as checkedNumberText(value, limit) != value: a value in full
  // width is no number as stored, and the check would rewrite it in ASCII.
  const auto number = parseDecimal(value);
  if (!number) return NumberFault::NotNumber;
  if (isGreaterThan(*number, limit.value)) return NumberFault::AboveLimit;
  if (trimBlanks(value) != value) return NumberFault::BlanksAround;
  return NumberFault::None;
}

std::optional<UnwritableField> firstUnwritableField(const db::SkillRecord& values) {
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    std::string reason = db::unwritableReason(values[f]);
    if (!reason.empty()) return UnwritableField{f, std::move(reason)};
  }
  return std::nullopt;
}

}  // namespace rules
