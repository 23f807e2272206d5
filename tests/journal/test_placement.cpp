// Which journalled updates fit the file read at the next start: those whose record
// still holds what they were made on (or what a save of theirs wrote); the others
// come back unplaced, never over another program's change.
#include <gtest/gtest.h>

#include "journal/placement.h"
#include "journal_test_support.h"
#include "named_cases.h"
#include "test_files.h"

namespace {

using journal::PlacedChange;
using journaltest::recordOf;
using journaltest::update;

struct PlacementCase {
  const char* name;
  std::vector<std::string> file;  // the tags of records 2 … as the file holds them now
  std::vector<journal::JournalEntry> entries;
  std::vector<int32_t> placed;    // records, each with its last update's values
  std::vector<int32_t> unplaced;  // the same
  bool pastTheEnd = false;
};
using testsupport::PrintTo;

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PlacesWhereTheRecordHoldsWhatTheUpdateWasMadeOn) {
  const PlacementCase& c = GetParam();
  testsupport::TempDir dir;
  const db::SkillTable table = journaltest::tableOf(dir.path(), c.file);
  const journal::Placement placement = journal::placeChanges(c.entries, table);
  const auto expected = [&](const std::vector<int32_t>& records) {
    std::vector<PlacedChange> changes;
    for (int32_t record : records) {
      PlacedChange change{record, false, {}};
      for (const auto& entry : c.entries)
        if (entry.record == record) change.values = entry.values;
      changes.push_back(change);
    }
    return changes;
  };
  EXPECT_EQ(placement.placed, expected(c.placed));
  EXPECT_EQ(placement.unplaced, expected(c.unplaced));
  EXPECT_EQ(placement.pastTheEnd, c.pastTheEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    testing::Values(
        PlacementCase{"file_unchanged",
                      {"a", "b", "c"},
                      {update(2, "a", "x"), update(4, "c", "y")},
                      {2, 4},
                      {}},
        PlacementCase{"the_same_record_updated_twice",
                      {"a", "b"},
                      {update(3, "b", "x"), update(3, "b", "y")},
                      {3},
                      {}},
        PlacementCase{"file_appended_to",
                      {"a", "b", "c", "new1", "new2"},
                      {update(2, "a", "x"), update(3, "b", "y")},
                      {2, 3},
                      {}},
        PlacementCase{"one_record_rewritten_by_another_program",
                      {"a", "theirs", "c"},
                      {update(2, "a", "x"), update(3, "b", "y"), update(4, "c", "z")},
                      {2, 4},
                      {3}},
        PlacementCase{"records_removed_by_another_program",
                      {"a"},
                      {update(2, "a", "x"), update(4, "c", "z")},
                      {2},
                      {4},
                      true},
        // A save wrote x while y was being made: the record holds x, y goes on it.
        PlacementCase{"a_save_wrote_an_earlier_update",
                      {"a", "x"},
                      {update(3, "b", "x"), update(3, "b", "y")},
                      {3},
                      {}},
        PlacementCase{
            "the_file_already_holds_the_update", {"a", "x"}, {update(3, "b", "x")}, {}, {}}),
    testsupport::caseName);

TEST(PlacementOfDeletes, ADeleteAndItsRestoreFoldIntoTheRecordsState) {
  testsupport::TempDir dir;
  const db::SkillTable table = journaltest::tableOf(dir.path(), {"a", "b"});
  const std::vector<journal::JournalEntry> entries = {
      {journal::ChangeKind::Delete, 1, 2, recordOf("a"), {}},
      update(3, "b", "x"),
      {journal::ChangeKind::Delete, 2, 3, recordOf("b"), {}},
      {journal::ChangeKind::Restore, 3, 3, recordOf("b"), {}},
  };
  const journal::Placement placement = journal::placeChanges(entries, table);
  const std::vector<PlacedChange> expected = {{2, true, recordOf("a")}, {3, false, recordOf("x")}};
  EXPECT_EQ(placement.placed, expected);
  EXPECT_TRUE(placement.unplaced.empty());
}

}  // namespace
