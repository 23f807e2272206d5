/*
 * Builds the journal tests' sample data from short tags: records, update entries, encoded journals
 * and skill tables. Tables are not filled in memory but written as text into the caller's folder
 * and read back through the program's own loader.
 */
#include "journal_test_support.h"

#include "db/skill_database.h"
#include "test_files.h"

namespace journaltest {

db::SkillRecord recordOf(const std::string& tag) {
  db::SkillRecord record;
  // The field number makes the values differ within a record, so a comparison notices two swapped
  // fields.
  for (int f = 0; f < db::kSkillFieldCount; ++f) record[f] = tag + std::to_string(f);
  return record;
}

journal::JournalEntry update(int32_t record, const std::string& before, const std::string& after,
                             int64_t timeNs) {
  return {journal::ChangeKind::Update, timeNs, record, recordOf(before), recordOf(after)};
}

journal::JournalHeader header(const std::string& path) {
  return {path, {1, 2, 300, 400, 500}, 600};
}

std::string journalBytes(const journal::JournalHeader& header,
                         const std::vector<journal::JournalEntry>& entries) {
  // Nothing separates the encoded pieces; an empty list gives the header alone.
  std::string bytes = journal::encodeHeader(header);
  for (const auto& entry : entries) bytes += journal::encodeEntry(entry);
  return bytes;
}

db::SkillTable tableOf(const std::filesystem::path& folder, const std::vector<std::string>& tags) {
  std::vector<db::SkillRecord> records;
  for (const std::string& tag : tags) records.push_back(recordOf(tag));
  return tableOfRecords(folder, records);
}

db::SkillTable tableOfRecords(const std::filesystem::path& folder,
                              const std::vector<db::SkillRecord>& records) {
  // Written even when records is empty; two records make three lines.
  std::string text = db::joinFields(recordOf("h")) + "\r\n";
  for (const db::SkillRecord& record : records) text += db::joinFields(record) + "\r\n";
  // The name is fixed, so tables built in one folder share this path.
  const auto file = folder / "skill_npc_db.txt";
  testsupport::writeBytes(file, text);
  db::SkillTable table;
  db::loadSkillTable(file, table);
  return table;
}

}  // namespace journaltest
