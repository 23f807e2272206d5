#pragma once
// What a journal's entries come to: the changes they leave, each against the file
// as it held the record when the change was made, ready to be placed onto the
// table read at the next start by the editor's one rule (db::placeChanges).
//
// Entries of one record on the same bytes fold into one change, so an update that
// was undone, or a deletion undone, leaves nothing; entries of one record number on
// other bytes (another session's, on a file changed since) stay changes of their own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "db/record_changes.h"
#include "journal/journal_format.h"

namespace journal {

// The changes in the order db::SkillDocument::unsavedChanges gives them: updates,
// insertions, removals.
std::vector<db::RecordChange> netChanges(const std::vector<JournalEntry>& entries);

// A journal whose batches come back each as the one edit it was: the batches
// standing done (applied, or redone last), in the order they were journalled, and
// what the other entries leave (netChanges). None when a batch's records do not
// stand apart: a record also in another batch or in another entry, or one whose
// field held something other than the file's value before the batch. The caller
// still checks that the file holds each record as its batch read it.
struct BatchesApart {
  std::vector<std::shared_ptr<const BatchChange>> done;
  std::vector<db::RecordChange> others;
};
std::optional<BatchesApart> batchesApart(const std::vector<JournalEntry>& entries);

// What the changes bring back, as the restore question counts it.
struct ChangeCounts {
  size_t changed = 0;  // records that take other values, or come back
  size_t deleted = 0;  // records deleted
};
ChangeCounts countChanges(const std::vector<db::RecordChange>& changes);

// The entry that journals change (its time: timeNs).
JournalEntry entryOf(db::RecordChange change, int64_t timeNs);

}  // namespace journal
