#pragma once
// Small skill tables for tests of the order of records: each record named by its
// link key alone (one letter), the other fields fixed. Needs skilldb_db.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "db/record_starts.h"
#include "db/skill_record.h"
#include "db/skill_table.h"
#include "records_by_number.h"
#include "saved_text.h"

namespace testsupport {

inline db::SkillRecord linked(std::string link) {
  return db::SkillRecord{std::move(link), "s", "1", "1", "0", "0", "0", "0", "0", "0"};
}

// A loaded table of these records, one line each in the text.
inline db::SkillTable tableOfLinks(std::initializer_list<const char*> links) {
  std::string text;
  db::RecordStarts starts;
  for (const char* link : links) {
    starts.add(static_cast<uint32_t>(text.size()));
    text += db::joinFields(linked(link)) + "\r\n";
  }
  db::SkillTable table;
  table.adoptRecords(std::move(text), std::move(starts));
  return table;
}

// The link keys of the table's records in order, and of the lines a save writes.
inline std::string linksOf(const db::SkillTable& table) {
  std::string links;
  for (int32_t r = 1; r <= table.recordCount(); ++r)
    links += testsupport::fieldAt(table, r, db::kMonsterLink);
  return links;
}
inline std::string savedLinks(const db::SkillTable& table) {
  std::string links;
  const std::string text = savedText(table);
  for (size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2)
    links += text.substr(at, text.find(',', at) - at);
  return links;
}

}  // namespace testsupport
