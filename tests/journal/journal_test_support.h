#pragma once
// Small journals and tables for the journal's tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "db/skill_table.h"
#include "journal/journal_format.h"

namespace journaltest {

// A record whose ten values are tag plus the field's number ("a0" … "a9").
db::SkillRecord recordOf(const std::string& tag);
// An update of record from the values tagged before to those tagged after.
journal::JournalEntry update(int32_t record, const std::string& before, const std::string& after,
                             int64_t timeNs = 1);
journal::JournalHeader header(const std::string& path = "/data/skill_npc_db.txt");
// A journal's bytes: the header, then each entry.
std::string journalBytes(const journal::JournalHeader& header,
                         const std::vector<journal::JournalEntry>& entries);
// A table of the header record and one record per tag (record 2 the first tag).
db::SkillTable tableOf(const std::filesystem::path& folder, const std::vector<std::string>& tags);
// The same with the records themselves.
db::SkillTable tableOfRecords(const std::filesystem::path& folder,
                              const std::vector<db::SkillRecord>& records);

}  // namespace journaltest
