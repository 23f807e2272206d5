#pragma once
// Where the records of a skill database stand for the user: record 1 is the file's
// header, which no page shows, no deletion takes and nothing goes before; page p
// shows record p + 1. A table needs a first page, and keeps its last one: the only
// record left after the header is not deleted.
#include <cstdint>

namespace rules {

inline constexpr int32_t kHeaderRecord = 1;
inline constexpr int32_t kFirstPage = 1;

constexpr int32_t recordOfPage(int32_t page) {
  return page + 1;
}
constexpr int32_t pageOfRecord(int32_t record) {
  return record - 1;
}

// Whether a table of recordCount records (the header included) has a page to show.
constexpr bool hasFirstPage(int32_t recordCount) {
  return recordCount >= recordOfPage(kFirstPage);
}

// Refuses (db::kInputPastEnd, with the reason in Japanese) a database without a
// first page: paging needs one.
void requireFirstPage(int32_t recordCount);

// Why a record of a table cannot be deleted.
enum class DeletionRefusal {
  None,
  NoSuchRecord,  // outside 1 … recordCount
  Header,
  OnlyRecord,  // the last record after the header
};
constexpr DeletionRefusal deletionRefusal(int32_t record, int32_t recordCount) {
  if (record < kHeaderRecord || record > recordCount) return DeletionRefusal::NoSuchRecord;
  if (record == kHeaderRecord) return DeletionRefusal::Header;
  if (recordCount <= recordOfPage(kFirstPage)) return DeletionRefusal::OnlyRecord;
  return DeletionRefusal::None;
}

// Why a new record cannot go right after record.
enum class InsertionRefusal {
  None,
  NoSuchPlace,   // outside 0 … recordCount
  BeforeHeader,  // after record 0: nothing goes before the header
};
constexpr InsertionRefusal insertionRefusal(int32_t record, int32_t recordCount) {
  if (record < 0 || record > recordCount) return InsertionRefusal::NoSuchPlace;
  if (record < kHeaderRecord) return InsertionRefusal::BeforeHeader;
  return InsertionRefusal::None;
}

}  // namespace rules
