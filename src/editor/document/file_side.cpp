/*
 * Keeps the file's record order as runs sorted by identity, so that a record's place is found by
 * binary search, and picks the text the file holds for it.
 */
#include "editor/document/file_side.h"

#include <algorithm>

namespace editor {

FileSide::FileSide(const db::RecordOrder& order,
                   std::unordered_map<db::RecordId, db::SkillRecord> appended,
                   std::unordered_map<db::RecordId, db::SkillRecord> savedOverText)
    : appended_(std::move(appended)), savedOverText_(std::move(savedOverText)) {
  // Counts places from 0 in file order, before the sort: runs of 3 from identity 0 and 2 from
  // identity 10 get starts 0 and 3.
  uint32_t start = 0;
  order.forEachRun([&](db::RecordId first, uint32_t count) {
    runs_.push_back({db::indexOf(first), count, start});
    start += count;
  });
  std::sort(runs_.begin(), runs_.end(),
            [](const Run& a, const Run& b) { return a.first < b.first; });
}

int32_t FileSide::numberOf(db::RecordId id) const {
  const uint32_t i = db::indexOf(id);
  auto after = std::upper_bound(runs_.begin(), runs_.end(), i,
                                [](uint32_t value, const Run& run) { return value < run.first; });
  // No run begins at or before this identity, or there are no runs.
  if (after == runs_.begin()) return 0;
  const Run& run = *(after - 1);
  // With those runs, identity 5 lies in the gap and gives 0, while 11 gives 3 + 1 + 1 = 5.
  if (i - run.first >= run.count) return 0;
  return static_cast<int32_t>(run.start + (i - run.first)) + 1;
}

std::array<std::string_view, db::kSkillFieldCount> FileSide::formOf(
    db::RecordId id, const db::SkillTable& table) const {
  const db::SkillRecord* whole = nullptr;
  if (auto found = appended_.find(id); found != appended_.end())
    whole = &found->second;
  else if (auto found = savedOverText_.find(id); found != savedOverText_.end())
    whole = &found->second;
  // In neither map, the record still stands in the file as loaded.
  if (!whole) return table.textFields(id);
  std::array<std::string_view, db::kSkillFieldCount> fields;
  for (int f = 0; f < db::kSkillFieldCount; ++f) fields[static_cast<size_t>(f)] = (*whole)[f];
  return fields;
}

}  // namespace editor
