// What a journal's entries come to at the next start, and where those changes go
// on the file read then: only where the record still holds, in every one of its
// ten items, the bytes they were made on; the others come back unplaced, never
// over another program's change.
#include <gtest/gtest.h>

#include "db/record_changes.h"
#include "journal/placement.h"
#include "journal_test_support.h"
#include "named_cases.h"
#include "test_files.h"

namespace {

using Kind = db::RecordChange::Kind;
using journal::ChangeKind;
using journal::JournalEntry;
using journaltest::recordOf;
using journaltest::update;

JournalEntry deletion(int32_t record, const std::string& tag) {
  return {ChangeKind::Delete, 1, record, recordOf(tag), {}};
}
JournalEntry restore(int32_t record, const std::string& tag) {
  return {ChangeKind::Restore, 1, record, recordOf(tag), {}};
}
JournalEntry insertion(int32_t after, const std::string& anchor, const std::string& tag) {
  return {ChangeKind::Insert, 1, after, recordOf(anchor), recordOf(tag)};
}

// A change by tags: kind, record, the tag it was made on, the tag it leaves.
db::RecordChange change(Kind kind, int32_t record, const std::string& asRead,
                        const std::string& values = {}) {
  return {kind, record, recordOf(asRead), values.empty() ? db::SkillRecord{} : recordOf(values)};
}

struct PlacementCase {
  const char* name;
  std::vector<std::string> file;  // the tags of records 2 … as the file holds them now
  std::vector<JournalEntry> entries;
  std::vector<db::RecordChange> placed;
  std::vector<db::RecordChange> unplaced;
};
using testsupport::PrintTo;

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PlacesWhereTheRecordHoldsWhatTheChangeWasMadeOn) {
  const PlacementCase& c = GetParam();
  testsupport::TempDir dir;
  const db::SkillTable table = journaltest::tableOf(dir.path(), c.file);
  const db::ChangePlacement placement = db::placeChanges(table, journal::netChanges(c.entries));
  EXPECT_EQ(placement.placed, c.placed);
  EXPECT_EQ(placement.unplaced, c.unplaced);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    testing::Values(
        PlacementCase{"file_unchanged",
                      {"a", "b", "c"},
                      {update(2, "a", "x"), update(4, "c", "y")},
                      {change(Kind::Update, 2, "a", "x"), change(Kind::Update, 4, "c", "y")},
                      {}},
        PlacementCase{"the_same_record_updated_twice",
                      {"a", "b"},
                      {update(3, "b", "x"), update(3, "b", "y")},
                      {change(Kind::Update, 3, "b", "y")},
                      {}},
        PlacementCase{"an_update_undone_leaves_nothing",
                      {"a", "b"},
                      {update(3, "b", "x"), update(3, "b", "b")},
                      {},
                      {}},
        PlacementCase{"file_appended_to",
                      {"a", "b", "c", "new1", "new2"},
                      {update(2, "a", "x"), update(3, "b", "y")},
                      {change(Kind::Update, 2, "a", "x"), change(Kind::Update, 3, "b", "y")},
                      {}},
        PlacementCase{"one_record_rewritten_by_another_program",
                      {"a", "theirs", "c"},
                      {update(2, "a", "x"), update(3, "b", "y"), update(4, "c", "z")},
                      {change(Kind::Update, 2, "a", "x"), change(Kind::Update, 4, "c", "z")},
                      {change(Kind::Update, 3, "b", "y")}},
        PlacementCase{"records_removed_by_another_program",
                      {"a"},
                      {update(2, "a", "x"), update(4, "c", "z")},
                      {change(Kind::Update, 2, "a", "x")},
                      {change(Kind::Update, 4, "c", "z")}},
        // The record holds neither the bytes the change was made on nor its result:
        // one rule, whatever wrote them.
        PlacementCase{"bytes_of_an_earlier_update_are_not_the_bytes_it_was_made_on",
                      {"a", "x"},
                      {update(3, "b", "x"), update(3, "b", "y")},
                      {},
                      {change(Kind::Update, 3, "b", "y")}},
        PlacementCase{
            "the_file_already_holds_the_update", {"a", "x"}, {update(3, "b", "x")}, {}, {}},
        PlacementCase{"a_delete_and_its_restore_fold_into_nothing",
                      {"a", "b"},
                      {deletion(2, "a"), update(3, "b", "x"), deletion(3, "b"), restore(3, "b")},
                      {change(Kind::Update, 3, "b", "x"), change(Kind::Removal, 2, "a")},
                      {}},
        PlacementCase{"an_updated_record_deleted_keeps_its_update_for_an_undo",
                      {"a", "b"},
                      {update(3, "b", "x"), deletion(3, "b")},
                      {change(Kind::Update, 3, "b", "x"), change(Kind::Removal, 3, "b")},
                      {}},
        PlacementCase{"a_deletion_of_a_record_another_program_rewrote",
                      {"a", "theirs"},
                      {deletion(3, "b")},
                      {},
                      {change(Kind::Removal, 3, "b")}},
        // Another session's changes on other bytes of the same record stay their own.
        PlacementCase{"two_sessions_on_different_bytes",
                      {"a", "b2"},
                      {update(3, "b", "x"), update(3, "b2", "y")},
                      {change(Kind::Update, 3, "b2", "y")},
                      {change(Kind::Update, 3, "b", "x")}},
        PlacementCase{"insertions_in_their_order_after_the_updates",
                      {"a", "b"},
                      {insertion(2, "a", "p"), update(3, "b", "x"), insertion(2, "a", "q")},
                      {change(Kind::Update, 3, "b", "x"), change(Kind::Insertion, 2, "a", "p"),
                       change(Kind::Insertion, 2, "a", "q")},
                      {}},
        PlacementCase{"an_insertion_after_the_header",
                      {"a"},
                      {insertion(1, "h", "p")},
                      {change(Kind::Insertion, 1, "h", "p")},
                      {}},
        PlacementCase{"an_insertion_after_a_record_another_program_rewrote",
                      {"theirs"},
                      {insertion(2, "a", "p")},
                      {},
                      {change(Kind::Insertion, 2, "a", "p")}},
        PlacementCase{"the_last_data_record_is_not_deleted",
                      {"a", "b"},
                      {deletion(2, "a"), deletion(3, "b")},
                      {change(Kind::Removal, 2, "a")},
                      {change(Kind::Removal, 3, "b")}}),
    testsupport::caseName);

// Each of the ten items counts: a record another program changed in one item
// alone, whichever, takes no change made on it.
TEST(Placement, EveryItemOfTheRecordCounts) {
  for (int item = 0; item < db::kSkillFieldCount; ++item) {
    SCOPED_TRACE(item);
    testsupport::TempDir dir;
    db::SkillRecord theirs = recordOf("b");
    theirs[item] += "!";
    const db::SkillTable table = journaltest::tableOfRecords(dir.path(), {recordOf("a"), theirs});
    const db::ChangePlacement placement =
        db::placeChanges(table, {change(Kind::Update, 3, "b", "x"), change(Kind::Removal, 3, "b")});
    EXPECT_TRUE(placement.placed.empty());
    EXPECT_EQ(placement.unplaced.size(), 2u);
  }
}

TEST(Placement, TheQuestionCountsChangedAndDeletedRecordsNetOfUndo) {
  // One update, then a deletion undone, redone and undone again.
  const std::vector<JournalEntry> entries = {
      update(3, "b", "x"),    deletion(2, "a"),    restore(2, "a"),
      deletion(2, "a"),       restore(2, "a"),     deletion(4, "c"),
      insertion(4, "c", "p"), update(5, "d", "y"), deletion(5, "d")};
  const journal::ChangeCounts counts = journal::countChanges(journal::netChanges(entries));
  EXPECT_EQ(counts.changed, 2u);  // record 3, and the record coming back after record 4
  EXPECT_EQ(counts.deleted, 2u);  // records 4 and 5, the update of 5 with it
}

}  // namespace
