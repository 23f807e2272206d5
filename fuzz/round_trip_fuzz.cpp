// Any table of values that the editor accepts for writing reads back identical after
// a save. The input is cut into field values; a value that unwritableReason refuses is
// left empty, as the editor would never write it. Some records are then replaced
// through setRecord, as the update command does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/skill_database.h"
#include "db/skill_record.h"
#include "db/skill_table.h"
#include "fuzz_support.h"

namespace {
db::SkillRecord takeRecord(FuzzedDataProvider& input) {
  db::SkillRecord record;
  for (int f = 0; f < db::kSkillFieldCount; ++f) {
    std::string value = input.ConsumeRandomLengthString(40);
    if (db::unwritableReason(value).empty()) record[f] = std::move(value);
  }
  return record;
}

// A table built the way the loader builds one: the records' lines as one text,
// each item a span of it.
void buildTable(const std::vector<db::SkillRecord>& records, db::SkillTable& table) {
  std::string text;
  std::vector<std::pair<size_t, size_t>> spans;
  for (const db::SkillRecord& record : records) {
    for (int f = 0; f < db::kSkillFieldCount; ++f) {
      if (f > 0) text += ',';
      spans.emplace_back(text.size(), record[f].size());
      text += record[f];
    }
    text += "\r\n";
  }
  table.adoptText(std::move(text));
  const std::string_view stored = table.text();
  std::string_view items[db::kSkillFieldCount];
  for (size_t r = 0; r < records.size(); ++r) {
    for (int f = 0; f < db::kSkillFieldCount; ++f) {
      const auto [start, length] = spans[r * db::kSkillFieldCount + f];
      items[f] = stored.substr(start, length);
    }
    table.appendRecord(items);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<db::SkillRecord> records(input.ConsumeIntegralInRange<int>(1, 40));
  for (db::SkillRecord& record : records) record = takeRecord(input);

  db::SkillTable table;
  buildTable(records, table);
  while (input.remaining_bytes() > 0) {
    const int32_t r = input.ConsumeIntegralInRange<int32_t>(1, table.recordCount());
    records[r - 1] = takeRecord(input);
    table.setRecord(r, records[r - 1]);
  }

  const auto file = fuzz::processTempDir() / "skill_npc_db.txt";
  db::SkillTable reread;
  try {
    db::saveSkillTable(file, table);
    db::loadSkillTable(file, reread, [](std::string_view, std::string_view) {});
  } catch (const db::FileError& error) {
    fuzz::fail(std::string("a table of writable values fails to save and load: ") + error.what());
  }
  if (reread.recordCount() != table.recordCount())
    fuzz::fail("the saved table reads back with " + std::to_string(reread.recordCount()) +
               " records instead of " + std::to_string(table.recordCount()));
  for (int32_t r = 1; r <= table.recordCount(); ++r) {
    if (table.record(r) != records[r - 1]) fuzz::fail("the table does not hold what was set");
    if (reread.record(r) != records[r - 1])
      fuzz::fail("record " + std::to_string(r) + " reads back as \"" +
                 db::joinFields(reread.record(r)) + "\" instead of \"" +
                 db::joinFields(records[r - 1]) + "\"");
  }
  return 0;
}
