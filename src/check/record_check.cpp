#include "check/record_check.h"

#include <algorithm>
#include <string>

#include "db/skill_database.h"
#include "editor/form/choice_tables.h"
#include "editor/form/field_linkage.h"
#include "editor/form/field_table.h"
#include "editor/form/number_text.h"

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
  const db::MonsterTable& table = lists.monsterTable;
  const ListLookup::Match match = lists.monsters.lookup.find(value);
  const int32_t found = match.entry;
  if (found > 0 && match.asSpelt) return found;
  int32_t entry = editor::monsterIdSelection(found);
  if (entry >= table.links.count()) entry = -1;  // a table of one record has no entry 1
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

// The level: Text1C's text selects a row of Combo1C, the level limit brings it down
// to the skill's maximum, and Text1C receives the resulting level's digits.
std::string checkLevel(const RecordLists& lists, int32_t skill, std::string_view value,
                       std::vector<Finding>& out) {
  const int32_t selection = editor::levelSelection(value);
  const std::string_view maxLevel = lists.skillNames.maxLevels->atOrEmpty(skill);
  const int32_t level = editor::limitedLevel(selection, maxLevel);
  std::string stored = editor::levelText(level);
  if (stored == value && level >= 0) return stored;
  const auto number = editor::parseDecimal(value);
  const auto levels = static_cast<int32_t>(editor::LevelChoices.size());
  const int32_t lowest = 0, highest = levels - 1;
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
  const std::string_view shown =
      level >= 0 && level < levels ? editor::LevelChoices[static_cast<size_t>(level)] : "";
  out.push_back(finding(kind, db::kSkillLevel, value, shown, stored, detail));
  return stored;
}

// A number box shows the text as it is; the check on leaving the box rewrites it.
void checkNumber(int field, std::string_view value, std::vector<Finding>& out) {
  const editor::NumberLimit& limit = *editor::numberBoxLimit(field);
  // Plain ASCII digits are what the check leaves them unless they pass the limit:
  // no full-width character to make half, no blank to trim.
  const bool digits = !value.empty() && std::all_of(value.begin(), value.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
  if (digits) {
    const auto number = editor::parseDecimal(value);
    if (number && !editor::isGreaterThan(*number, limit.value)) return;
  }
  const std::string checked = editor::checkedNumberText(value, limit);
  if (checked == value) return;
  const auto number = editor::parseDecimal(value);
  const Kind kind = !number                                       ? Kind::NumberNotNumber
                    : editor::isGreaterThan(*number, limit.value) ? Kind::NumberAboveLimit
                                                                  : Kind::BlanksAround;
  out.push_back(finding(kind, field, value, value, checked, std::string(limit.digits)));
}

template <size_t N>
db::FoldedList codesOf(const std::array<editor::Choice, N>& choices) {
  db::StringList codes;
  for (const editor::Choice& c : choices) codes.append(c.code);
  return db::FoldedList(std::move(codes));
}

template <size_t N>
std::shared_ptr<const db::StringList> labelsOf(const std::array<editor::Choice, N>& choices) {
  db::StringList labels;
  for (const editor::Choice& c : choices) labels.append(c.label);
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
      stateCodes(codesOf(editor::StateChoices)),
      cancelCodes(codesOf(editor::CancelChoices)),
      conditionCodes(codesOf(editor::ConditionChoices)),
      monsters(monsterTable.links, monsterTable.names),
      states(stateCodes, labelsOf(editor::StateChoices)),
      skills(skillNames.ids, skillNames.names),
      cancels(cancelCodes, labelsOf(editor::CancelChoices)),
      conditions(conditionCodes, labelsOf(editor::ConditionChoices)) {
  for (int field = 0; field < db::kSkillFieldCount; ++field)
    codeLists_[static_cast<size_t>(field)] = codeListOfRow(field);
}

const RecordLists::CodeList* RecordLists::codeListOfRow(int field) const {
  switch (editor::fieldRow(field).codes) {
    case editor::FieldCodes::Monsters:
      return &monsters;
    case editor::FieldCodes::States:
      return &states;
    case editor::FieldCodes::Skills:
      return &skills;
    case editor::FieldCodes::Cancels:
      return &cancels;
    case editor::FieldCodes::Conditions:
      return &conditions;
    case editor::FieldCodes::None:
      break;
  }
  return nullptr;
}

void checkRecord(const RecordLists& lists, const RecordFields& record, std::vector<Finding>& out) {
  using namespace db;
  // What an update takes from the editor once the record is shown: the selections of
  // the code lists, Text1C as the level limit left it, the other boxes as written.
  // The fields are looked at in field order, as a page shows them.
  std::array<int32_t, kSkillFieldCount> selected;
  selected.fill(-1);
  std::string level;
  for (const editor::FieldRow& row : editor::kFieldTable) {
    const int field = row.field;
    const std::string_view value = record[field];
    if (field == kMonsterLink) {
      selected[field] = checkMonster(lists, value, out);
    } else if (const RecordLists::CodeList* list = lists.codeListOf(field)) {
      selected[field] = checkCode(*list, field, value, out);
    } else if (field == kSkillLevel) {
      level = checkLevel(lists, selected[kSkillId], value, out);
    } else if (editor::numberBoxLimit(field)) {
      checkNumber(field, value, out);
    } else if (const std::string_view trimmed = editor::trimBlanks(value); trimmed != value) {
      // Text1F shows the record's own value, whatever the condition did; leaving the
      // box removes the blanks around it.
      out.push_back(finding(Kind::BlanksAround, field, value, value, trimmed));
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
