#pragma once
// A skill table's records by their number in its order, as the tests name them:
// the table itself speaks of records by identity, and idAt is the one way from a
// number to a record. Needs skilldb_db.
#include <array>
#include <cstdint>
#include <string_view>

#include "db/skill_record.h"
#include "db/skill_table.h"

namespace testsupport {

inline db::SkillRecord recordAt(const db::SkillTable& table, int32_t record) {
  return table.record(table.idAt(record));
}
inline std::string_view fieldAt(const db::SkillTable& table, int32_t record, int field) {
  return table.field(table.idAt(record), field);
}
inline std::array<std::string_view, db::kSkillFieldCount> fieldsAt(const db::SkillTable& table,
                                                                   int32_t record) {
  return table.fields(table.idAt(record));
}
// Takes the record at number record out of the order, and returns its identity.
inline db::RecordId removeAt(db::SkillTable& table, int32_t record) {
  const db::RecordId id = table.idAt(record);
  table.removeRecord(id);
  return id;
}

}  // namespace testsupport
