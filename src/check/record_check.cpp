#include "check/record_check.h"

#include <string>

#include "editor/current_values.h"
#include "editor/field_linkage.h"
#include "editor/number_text.h"

namespace check {
namespace {

using db::SkillField;

Finding finding(Kind kind, int field, std::string_view value, std::string_view shown,
                std::string_view stored, std::string detail = {}) {
  Finding f;
  f.kind = kind;
  f.field = field;
  f.value = value;
  f.shown = shown;
  f.stored = stored;
  f.detail = std::move(detail);
  return f;
}

// The monster group: the link key selects its first equal entry; entry 0 (the
// table's header) and no entry move on to entry 1, the rule of Combo1ID.
void checkMonster(const ui::FrSkillNPC& f, std::string_view value, std::string& stored,
                  std::vector<Finding>& out) {
  const int32_t found = f.List1N2.findExact(value);
  int32_t entry = editor::monsterIdSelection(found);
  if (entry >= f.List1N2.count()) entry = -1;  // a table of one record has no entry 1
  stored = f.List1N2.entry(entry);
  if (found > 0 && stored == value) return;
  const Kind kind = found < 0    ? Kind::MonsterNoMatch
                    : found == 0 ? Kind::MonsterHeaderKey
                                 : Kind::CaseOnlyMatch;
  out.push_back(finding(kind, db::kMonsterLink, value, f.Combo1N.entry(entry), stored,
                        std::string(f.Combo1ID.entry(entry))));
}

// A code resolved in its hidden code list, shown through its label list. An empty
// code that selects nothing is shown as it is held: nothing.
int32_t checkCode(const ui::ListBox& codes, const ui::ListBox& labels, int field,
                  std::string_view value, std::string& stored, std::vector<Finding>& out) {
  const int32_t found = codes.findExact(value);
  stored = codes.entry(found);
  if (found < 0 && !value.empty())
    out.push_back(finding(Kind::CodeNoMatch, field, value, {}, stored));
  else if (found >= 0 && stored != value)
    out.push_back(finding(Kind::CaseOnlyMatch, field, value, labels.entry(found), stored));
  return found;
}

// The level: Text1C's text selects a row of Combo1C, the level limit brings it down
// to the skill's maximum, and Text1C receives the resulting level's digits.
void checkLevel(const ui::FrSkillNPC& f, int32_t skill, std::string_view value, std::string& stored,
                std::vector<Finding>& out) {
  const int32_t selection = editor::levelSelection(value);
  const std::string_view maxLevel = f.List1C.entry(skill);
  const int32_t level = editor::limitedLevel(selection, maxLevel);
  stored = editor::levelText(level);
  if (stored == value && level >= 0) return;
  const auto number = editor::parseDecimal(value);
  const int32_t lowest = 0, highest = static_cast<int32_t>(f.Combo1C.count()) - 1;
  Kind kind = Kind::LevelRewritten;
  std::string detail;
  if (!number) {
    kind = Kind::LevelNotNumber;
  } else if (const int32_t whole = editor::roundHalfEven(*number, lowest - 1, highest + 1);
             whole < lowest || whole > highest) {
    kind = Kind::LevelOutOfRange;
  } else if (level < selection) {
    kind = Kind::LevelAboveMaximum;
    detail = maxLevel;
  }
  out.push_back(finding(kind, db::kSkillLevel, value, f.Combo1C.entry(level), stored, detail));
}

// A number box shows the text as it is; the check on leaving the box rewrites it.
void checkNumber(int field, std::string_view value, std::vector<Finding>& out) {
  const editor::NumberLimit& limit = *editor::numberBoxLimit(field);
  const std::string checked = editor::checkedNumberText(value, limit);
  if (checked == value) return;
  const auto number = editor::parseDecimal(value);
  const Kind kind = !number                                       ? Kind::NumberNotNumber
                    : editor::isGreaterThan(*number, limit.value) ? Kind::NumberAboveLimit
                                                                  : Kind::BlanksAround;
  out.push_back(finding(kind, field, value, value, checked, std::string(limit.digits)));
}

}  // namespace

void checkRecord(const ui::FrSkillNPC& f, const RecordFields& record, std::vector<Finding>& out) {
  using namespace db;
  // What an update takes from the editor once the record is shown: the selections of
  // the code lists, Text1C as the level limit left it, the other boxes as written.
  SkillRecord stored;
  checkMonster(f, record[kMonsterLink], stored.monsterLink, out);
  checkCode(f.List1A, f.Combo1A, kState, record[kState], stored.state, out);
  const int32_t skill =
      checkCode(f.List1B, f.Combo1B, kSkillId, record[kSkillId], stored.skillId, out);
  checkLevel(f, skill, record[kSkillLevel], stored.skillLevel, out);
  for (const int field : {kRate, kCastTime, kDelay}) {
    stored[field] = record[field];
    checkNumber(field, record[field], out);
  }
  checkCode(f.List1D, f.Combo1D, kCancelable, record[kCancelable], stored.cancelable, out);
  checkCode(f.List1E, f.Combo1E, kCondition, record[kCondition], stored.condition, out);

  // Text1F shows the record's own value, whatever the condition did; leaving the box
  // removes the blanks around it.
  const std::string_view value = record[kConditionValue];
  stored.conditionValue = value;
  if (const std::string_view trimmed = editor::trimBlanks(value); trimmed != value)
    out.push_back(finding(Kind::BlanksAround, kConditionValue, value, value, trimmed));

  if (const auto bad = editor::firstUnwritableField(stored))
    out.push_back(finding(Kind::UnwritableValue, bad->field, stored[bad->field], stored[bad->field],
                          {}, bad->reason));
}

}  // namespace check
