// Any table of values that the editor accepts for writing, loaded from its lines,
// reads back identical after a save. The input is cut into field values; a value that
// unwritableReason refuses is left empty, as the editor would never write it. Some records are then
// given other values (setValues), as the update command does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/cp932.h"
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

// A table loaded from the records' lines, as the editor loads one.
void loadTable(const std::vector<db::SkillRecord>& records, db::SkillTable& table) {
  std::string text;
  for (const db::SkillRecord& record : records) text += db::joinFields(record) + "\r\n";
  const auto file = fuzz::processTempDir() / "loaded.txt";
  try {
    fuzz::writeBytes(file, db::cp932::encode(text));
    db::loadSkillTable(file, table);
  } catch (const db::FileError& error) {
    fuzz::fail(std::string("lines of writable values fail to load: ") + error.what());
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<db::SkillRecord> records(input.ConsumeIntegralInRange<int>(1, 40));
  for (db::SkillRecord& record : records) record = takeRecord(input);

  db::SkillTable table;
  loadTable(records, table);
  while (input.remaining_bytes() > 0) {
    const int32_t r = input.ConsumeIntegralInRange<int32_t>(1, table.recordCount());
    records[r - 1] = takeRecord(input);
    table.setValues(table.idAt(r), records[r - 1]);
  }

  const auto file = fuzz::processTempDir() / "skill_npc_db.txt";
  db::SkillTable reread;
  try {
    db::saveSkillTable(file, table);
    db::loadSkillTable(file, reread);
  } catch (const db::FileError& error) {
    fuzz::fail(std::string("a table of writable values fails to save and load: ") + error.what());
  }
  if (reread.recordCount() != table.recordCount())
    fuzz::fail("the saved table reads back with " + std::to_string(reread.recordCount()) +
               " records instead of " + std::to_string(table.recordCount()));
  for (int32_t r = 1; r <= table.recordCount(); ++r) {
    if (table.record(table.idAt(r)) != records[r - 1])
      fuzz::fail("the table does not hold what was set");
    if (reread.record(reread.idAt(r)) != records[r - 1])
      fuzz::fail("record " + std::to_string(r) + " reads back as \"" +
                 db::joinFields(reread.record(reread.idAt(r))) + "\" instead of \"" +
                 db::joinFields(records[r - 1]) + "\"");
  }
  return 0;
}
