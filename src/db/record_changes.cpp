/*
 * Compares each change with the reread table alone; only the running count of data records carries
 * over from one change to the next.
 */
#include "db/record_changes.h"

namespace db {
namespace {

bool holds(const SkillTable& table, int32_t record, const SkillRecord& values) {
  // Checked first, so that idAt gets only numbers the table has.
  if (record < 1 || record > table.recordCount()) return false;
  const auto fields = table.fields(table.idAt(record));
  for (int f = 0; f < kSkillFieldCount; ++f)
    if (fields[f] != values[f]) return false;
  return true;
}

}  // namespace

ChangePlacement placeChanges(const SkillTable& reread, std::vector<RecordChange> changes) {
  ChangePlacement placement;
  int32_t dataRecordsLeft = reread.recordCount() - 1;
  for (RecordChange& change : changes) {
    bool placed = holds(reread, change.record, change.asRead);
    switch (change.kind) {
      case RecordChange::Kind::Update:
        if (!placed && holds(reread, change.record, change.values)) continue;
        break;
      case RecordChange::Kind::Removal:
        // With two data records, a first matching removal leaves one and a second is unplaced,
        // unless an insertion placed between them raises the count again.
        placed = placed && dataRecordsLeft > 1;
        if (placed) --dataRecordsLeft;
        break;
      case RecordChange::Kind::Insertion:
        if (placed) ++dataRecordsLeft;
        break;
    }
    (placed ? placement.placed : placement.unplaced).push_back(std::move(change));
  }
  return placement;
}

}  // namespace db
