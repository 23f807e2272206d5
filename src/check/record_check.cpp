#include "check/record_check.h"

#include <algorithm>
#include <string>

#include "db/skill_database.h"
#include "rules/choices.h"
#include "rules/field_rules.h"
#include "rules/fields.h"
#include "rules/number_text.h"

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
// table's header) and no entry move on to entry 1, the rule of the monster ids.
int32_t checkMonster(const RecordLists& lists, std::string_view value, std::vector<Finding>& out) {
  const db::MonsterTable& table = lists.monsterTable;
  const ListLookup::Match match = lists.monsters.lookup.find(value);
  const int32_t found = match.entry;
  if (found > 0 && match.asSpelt) return found;
  const int32_t entry = rules::monsterEntry(found, table.links.count());
  const std::string_view stored = table.links.entry(entry);
  const Kind kind = found < 0    ? Kind::MonsterNoMatch
                    : found == 0 ? Kind::MonsterHeaderKey
                                 : Kind::CaseOnlyMatch;
  out.push_back(finding(kind, db::kMonsterLink, value, table.names->atOrEmpty(entry), stored,
                        std::string(table.ids->atOrEmpty(entry))));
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
    out.push_back(finding(Kind::CaseOnlyMatch, field, value, list.labels->atOrEmpty(found),
                          list.lookup.list().entry(found)));
  return found;
}

// The level: the level box's text selects a level label, the level limit brings it
// down to the skill's maximum, and the box receives the resulting level's digits.
std::string checkLevel(const RecordLists& lists, int32_t skill, std::string_view value,
                       std::vector<Finding>& out) {
  const int32_t selection = rules::levelSelection(value);
  const std::string_view maxLevel = lists.skillNames.maxLevels->atOrEmpty(skill);
  const int32_t level = rules::limitedLevel(selection, maxLevel);
  std::string stored = rules::levelText(level);
  if (stored == value && level >= 0) return stored;
  const auto number = rules::parseDecimal(value);
  const auto levels = static_cast<int32_t>(rules::LevelChoices.size());
  const int32_t lowest = 0, highest = levels - 1;
  Kind kind = Kind::LevelRewritten;
  std::string detail;
  if (!number) {
    kind = Kind::LevelNotNumber;
  } else if (const int32_t whole = rules::roundHalfEven(*number, lowest - 1, highest + 1);
             whole < lowest || whole > highest) {
    kind = Kind::LevelOutOfRange;
  } else if (level < selection) {
    kind = Kind::LevelAboveMaximum;
    detail = maxLevel;
  }
  const std::string_view shown =
      level >= 0 && level < levels ? rules::LevelChoices[static_cast<size_t>(level)] : "";
  out.push_back(finding(kind, db::kSkillLevel, value, shown, stored, detail));
  return stored;
}

// A number box shows the text as it is; the check on leaving the box rewrites it.
void checkNumber(int field, std::string_view value, rules::NumberLimit limit,
                 std::vector<Finding>& out) {
  Kind kind = Kind::BlanksAround;
  switch (rules::numberFault(value, limit)) {
    case rules::NumberFault::None:
      return;
    case rules::NumberFault::NotNumber:
      kind = Kind::NumberNotNumber;
      break;
    case rules::NumberFault::AboveLimit:
      kind = Kind::NumberAboveLimit;
      break;
    case rules::NumberFault::BlanksAround:
      break;
  }
  out.push_back(finding(kind, field, value, value, rules::checkedNumberText(value, limit),
                        std::string(limit.digits)));
}

template <size_t N>
db::FoldedList codesOf(const std::array<rules::Choice, N>& choices) {
  db::StringList codes;
  for (const rules::Choice& c : choices) codes.append(c.code);
  return db::FoldedList(std::move(codes));
}

template <size_t N>
std::shared_ptr<const db::StringList> labelsOf(const std::array<rules::Choice, N>& choices) {
  db::StringList labels;
  for (const rules::Choice& c : choices) labels.append(c.label);
  return std::make_shared<const db::StringList>(std::move(labels));
}

}  // namespace

RecordLists::CodeList::CodeList(const db::FoldedList& codes,
                                std::shared_ptr<const db::StringList> labels)
    : lookup(codes), labels(std::move(labels)), writable(static_cast<size_t>(codes.count())) {
  for (int32_t k = 0; k < codes.count(); ++k)
    writable[static_cast<size_t>(k)] = db::unwritableReason(codes.entry(k)).empty();
}

RecordLists::RecordLists(const db::SkillNameTable& skillNameTable,
                         const db::MonsterTable& monsterTableRead)
    : skillNames(skillNameTable),
      monsterTable(monsterTableRead),
      stateCodes(codesOf(rules::StateChoices)),
      cancelCodes(codesOf(rules::CancelChoices)),
      conditionCodes(codesOf(rules::ConditionChoices)),
      monsters(monsterTable.links, monsterTable.names),
      states(stateCodes, labelsOf(rules::StateChoices)),
      skills(skillNames.ids, skillNames.names),
      cancels(cancelCodes, labelsOf(rules::CancelChoices)),
      conditions(conditionCodes, labelsOf(rules::ConditionChoices)) {
  for (int field = 0; field < db::kSkillFieldCount; ++field)
    codeLists_[static_cast<size_t>(field)] = codeListOfRow(field);
}

const RecordLists::CodeList* RecordLists::codeListOfRow(int field) const {
  switch (rules::fieldDescriptor(field).codes) {
    case rules::CodeList::Monsters:
      return &monsters;
    case rules::CodeList::States:
      return &states;
    case rules::CodeList::Skills:
      return &skills;
    case rules::CodeList::Cancels:
      return &cancels;
    case rules::CodeList::Conditions:
      return &conditions;
    case rules::CodeList::None:
      break;
  }
  return nullptr;
}

void checkRecord(const RecordLists& lists, const RecordFields& record, std::vector<Finding>& out) {
  using namespace db;
  // What an update takes from the editor once the record is shown: the selections of
  // the code lists, the level box as the level limit left it, the other boxes as written.
  // The fields are looked at in field order, as a page shows them.
  std::array<int32_t, kSkillFieldCount> selected;
  selected.fill(-1);
  std::string level;
  for (const rules::FieldDescriptor& descriptor : rules::kFields) {
    const int field = descriptor.field;
    const std::string_view value = record[field];
    switch (descriptor.kind) {
      case rules::FieldKind::Code:
        selected[field] = field == kMonsterLink
                              ? checkMonster(lists, value, out)
                              : checkCode(*lists.codeListOf(field), field, value, out);
        break;
      case rules::FieldKind::Level:
        level = checkLevel(lists, selected[kSkillId], value, out);
        break;
      case rules::FieldKind::Number:
        checkNumber(field, value, descriptor.limit, out);
        break;
      case rules::FieldKind::Text:
        // The condition value box shows the record's own value, whatever the condition
        // did; leaving the box removes the blanks around it.
        if (const std::string_view trimmed = rules::trimBlanks(value); trimmed != value)
          out.push_back(finding(Kind::BlanksAround, field, value, value, trimmed));
        break;
    }
  }

  // The update refuses the record when one of its values cannot be written; the first
  // such field is the one it names. Entries of the lists were looked at once.
  for (int field = 0; field < kSkillFieldCount; ++field) {
    std::string_view stored = field == kSkillLevel ? std::string_view(level) : record[field];
    if (const RecordLists::CodeList* list = lists.codeListOf(field)) {
      const int32_t k = selected[field];
      if (k < 0 || list->writable[static_cast<size_t>(k)]) continue;
      stored = list->lookup.list().entry(k);
    }
    if (isPlainlyWritable(stored)) continue;
    std::string reason = unwritableReason(stored);
    if (reason.empty()) continue;
    out.push_back(finding(Kind::UnwritableValue, field, stored, stored, {}, std::move(reason)));
    break;
  }
}

}  // namespace check
