#pragma once
// Every record the window can show, checked on several threads, the findings handed
// out in record order. The records are taken a batch at a time, so that the findings
// waiting to be handed out stay few however many records have them.
#include <cstdint>
#include <functional>
#include <vector>

#include "check/finding.h"
#include "check/record_check.h"
#include "db/skill_table.h"

namespace check {

// Calls onRecord(record, findings) for each record from first to the last one of
// table that has findings, in ascending order, on the calling thread.
void sweepRecords(const RecordLists& lists, const db::SkillTable& table, int32_t first,
                  const std::function<void(int32_t, std::vector<Finding>&)>& onRecord);

}  // namespace check
