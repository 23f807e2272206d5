// Where records stand for the user: the header is no page, is never deleted and
// nothing goes before it; the last record after it stays; a table needs a first page.
#include <gtest/gtest.h>

#include <string>

#include "db/error_number.h"
#include "rules/pages.h"

namespace {

using rules::DeletionRefusal;
using rules::InsertionRefusal;

TEST(Pages, PageAndRecordNumbersAreOneApartFromTheHeader) {
  // The header is record 1, so page 1 is record 2 and page 500 is record 501.
  EXPECT_EQ(rules::recordOfPage(rules::kFirstPage), rules::kHeaderRecord + 1);
  for (int32_t page : {1, 2, 500, 999999}) {
    EXPECT_EQ(rules::pageOfRecord(rules::recordOfPage(page)), page);
    EXPECT_EQ(rules::recordOfPage(page), page + 1);
  }
}

TEST(Pages, WhichRecordsMayBeDeleted) {
  struct Case {
    int32_t record, recordCount;
    DeletionRefusal refusal;
  };
  // The count includes the header. A record outside 1 … count is refused as missing before
  // anything else, and the header is named as such even when only one record follows it: {1, 2}
  // gives Header, {2, 2} gives OnlyRecord.
  const Case cases[] = {
      {0, 5, DeletionRefusal::NoSuchRecord},  {6, 5, DeletionRefusal::NoSuchRecord},
      {-1, 5, DeletionRefusal::NoSuchRecord}, {1, 5, DeletionRefusal::Header},
      {1, 2, DeletionRefusal::Header},        {2, 2, DeletionRefusal::OnlyRecord},
      {2, 3, DeletionRefusal::None},          {3, 3, DeletionRefusal::None},
      {5, 5, DeletionRefusal::None},          {2, 1, DeletionRefusal::NoSuchRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("record " + std::to_string(c.record) + " of " + std::to_string(c.recordCount));
    EXPECT_EQ(rules::deletionRefusal(c.record, c.recordCount), c.refusal);
  }
}

TEST(Pages, WhereARecordMayBeInserted) {
  struct Case {
    int32_t after, recordCount;
    InsertionRefusal refusal;
  };
  // The number is that of the record the new one follows, so 5 of 5 appends at the end and 0 would
  // push the header down. The single record that may not be deleted, 2 of 2, may still have one
  // inserted after it.
  const Case cases[] = {
      {-1, 5, InsertionRefusal::NoSuchPlace}, {6, 5, InsertionRefusal::NoSuchPlace},
      {0, 5, InsertionRefusal::BeforeHeader}, {1, 5, InsertionRefusal::None},
      {5, 5, InsertionRefusal::None},         {2, 2, InsertionRefusal::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("after " + std::to_string(c.after) + " of " + std::to_string(c.recordCount));
    EXPECT_EQ(rules::insertionRefusal(c.after, c.recordCount), c.refusal);
  }
}

TEST(Pages, ATableWithoutAFirstPageIsRefusedWithItsReason) {
  // No records at all and the header alone are refused alike, with the same number and reason.
  for (int32_t count : {0, 1}) {
    EXPECT_FALSE(rules::hasFirstPage(count));
    try {
      rules::requireFirstPage(count);
      // Reached only when nothing was thrown; it records the failure without ending the test, so
      // the other count is still tried.
      ADD_FAILURE() << count << " records were taken";
    } catch (const db::FileError& e) {
      EXPECT_EQ(e.number(), db::kInputPastEnd);
      EXPECT_NE(
          std::string(e.what()).find("skill_npc_db.txt には見出しの行のほかにレコードがありません"),
          std::string::npos)
          << e.what();
    }
  }
  // Two is the least that passes: the header and one record, which is page 1.
  for (int32_t count : {2, 3, 1000000}) {
    EXPECT_TRUE(rules::hasFirstPage(count));
    EXPECT_NO_THROW(rules::requireFirstPage(count));
  }
}

}  // namespace
