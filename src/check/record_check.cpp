#include "check/record_check.h"

#include <string>

#include "db/skill_database.h"
#include "editor/field_linkage.h"
#include "editor/number_text.h"

namespace check {
namespace {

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
int32_t checkMonster(const RecordLists& lists, std::string_view value, std::vector<Finding>& out) {
  const ui::FrSkillNPC& f = lists.form;
  const ListLookup::Match match = lists.monsters.lookup.find(value);
  const int32_t found = match.entry;
  if (found > 0 && match.asSpelt) return found;
  int32_t entry = editor::monsterIdSelection(found);
  if (entry >= f.List1N2.count()) entry = -1;  // a table of one record has no entry 1
  const std::string_view stored = f.List1N2.entry(entry);
  const Kind kind = found < 0    ? Kind::MonsterNoMatch
                    : found == 0 ? Kind::MonsterHeaderKey
                                 : Kind::CaseOnlyMatch;
  out.push_back(finding(kind, db::kMonsterLink, value, f.Combo1N.entry(entry), stored,
                        std::string(f.Combo1ID.entry(entry))));
  return entry;
}

// A code resolved in its hidden code list, shown through its label list. An empty
// code that selects nothing is shown as it is held: nothing.
int32_t checkCode(const RecordLists::CodeList& list, int field, std::string_view value,
                  std::vector<Finding>& out) {
  const auto [found, asSpelt] = list.lookup.find(value);
  if (found < 0 && !value.empty())
    out.push_back(finding(Kind::CodeNoMatch, field, value, {}, {}));
  else if (found >= 0 && !asSpelt)
    out.push_back(finding(Kind::CaseOnlyMatch, field, value, list.labels.entry(found),
                          list.lookup.list().entry(found)));
  return found;
}

// The level: Text1C's text selects a row of Combo1C, the level limit brings it down
// to the skill's maximum, and Text1C receives the resulting level's digits.
std::string checkLevel(const ui::FrSkillNPC& f, int32_t skill, std::string_view value,
                       std::vector<Finding>& out) {
  const int32_t selection = editor::levelSelection(value);
  const std::string_view maxLevel = f.List1C.entry(skill);
  const int32_t level = editor::limitedLevel(selection, maxLevel);
  std::string stored = editor::levelText(level);
  if (stored == value && level >= 0) return stored;
  const auto number = editor::parseDecimal(value);
  const int32_t lowest = 0, highest = f.Combo1C.count() - 1;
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
  return stored;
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

RecordLists::CodeList::CodeList(const ui::ListBox& codes, const ui::ListBox& labels)
    : lookup(codes), labels(labels), writable(static_cast<size_t>(codes.count())) {
  for (int32_t k = 0; k < codes.count(); ++k)
    writable[static_cast<size_t>(k)] = db::unwritableReason(codes.entry(k)).empty();
}

RecordLists::RecordLists(const ui::FrSkillNPC& form)
    : form(form),
      monsters(form.List1N2, form.Combo1N),
      states(form.List1A, form.Combo1A),
      skills(form.List1B, form.Combo1B),
      cancels(form.List1D, form.Combo1D),
      conditions(form.List1E, form.Combo1E) {}

void checkRecord(const RecordLists& lists, const RecordFields& record, std::vector<Finding>& out) {
  using namespace db;
  const ui::FrSkillNPC& f = lists.form;
  // What an update takes from the editor once the record is shown: the selections of
  // the code lists, Text1C as the level limit left it, the other boxes as written.
  std::array<int32_t, kSkillFieldCount> selected;
  selected.fill(-1);
  selected[kMonsterLink] = checkMonster(lists, record[kMonsterLink], out);
  selected[kState] = checkCode(lists.states, kState, record[kState], out);
  selected[kSkillId] = checkCode(lists.skills, kSkillId, record[kSkillId], out);
  const std::string level = checkLevel(f, selected[kSkillId], record[kSkillLevel], out);
  for (const int field : {kRate, kCastTime, kDelay}) checkNumber(field, record[field], out);
  selected[kCancelable] = checkCode(lists.cancels, kCancelable, record[kCancelable], out);
  selected[kCondition] = checkCode(lists.conditions, kCondition, record[kCondition], out);

  // Text1F shows the record's own value, whatever the condition did; leaving the box
  // removes the blanks around it.
  const std::string_view value = record[kConditionValue];
  if (const std::string_view trimmed = editor::trimBlanks(value); trimmed != value)
    out.push_back(finding(Kind::BlanksAround, kConditionValue, value, value, trimmed));

  // The update refuses the record when one of its values cannot be written; the first
  // such field is the one it names. Entries of the lists were looked at once.
  const RecordLists::CodeList* fromList[kSkillFieldCount] = {
      &lists.monsters, &lists.states, &lists.skills,  nullptr,           nullptr,
      nullptr,         nullptr,       &lists.cancels, &lists.conditions, nullptr};
  for (int field = 0; field < kSkillFieldCount; ++field) {
    std::string_view stored = field == kSkillLevel ? std::string_view(level) : record[field];
    if (const RecordLists::CodeList* list = fromList[field]) {
      const int32_t k = selected[field];
      if (k < 0 || list->writable[static_cast<size_t>(k)]) continue;
      stored = list->lookup.list().entry(k);
    }
    std::string reason = unwritableReason(stored);
    if (reason.empty()) continue;
    out.push_back(finding(Kind::UnwritableValue, field, stored, stored, {}, std::move(reason)));
    break;
  }
}

}  // namespace check
