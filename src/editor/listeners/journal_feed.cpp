#include "editor/listeners/journal_feed.h"

#include <vector>

#include "journal/placement.h"

namespace editor {

JournalFeed::JournalFeed(SkillDocument& document, journal::ChangeJournal& journal)
    : AttachedListener(document), journal_(journal) {}

void JournalFeed::noteKnownFile() {
  const std::optional<db::FileIdentity>& known = document_.knownFile();
  if (!known || known == known_) return;
  known_ = known;
  journal_.fileKnown(*known);
}

void JournalFeed::documentChanged(const DocumentChange& change) {
  // The journal is rewritten once the whole rebase is in the document: until then
  // it keeps what it held, and a crash meanwhile loses nothing.
  if (change.partOfRebase) {
    // A restore's batch, which the journal holds when the restore says so.
    if (change.kind == DocumentChangeKind::UpdatedMany && change.batch.asFileChange)
      rebaseBatches_.insert(change.batch.asFileChange->serial);
    return;
  }
  switch (change.kind) {
    case DocumentChangeKind::Read:
      noteKnownFile();
      batches_.clear();
      journal_.allSaved();  // the table is the file's
      return;
    case DocumentChangeKind::Rebased:
      noteKnownFile();
      if (change.journalled)
        batches_ = std::move(rebaseBatches_);
      else
        journalWhole();
      rebaseBatches_.clear();
      return;
    case DocumentChangeKind::Added:
      noteKnownFile();
      return;
    case DocumentChangeKind::Inserted:
      inserted(change);
      return;
    case DocumentChangeKind::UpdatedMany:
      batchChanged(change.batch);
      return;
    case DocumentChangeKind::Saved:
      noteKnownFile();
      if (!change.clean) {
        journalWhole();  // changes made while it ran, against the file written
        return;
      }
      batches_.clear();
      journal_.allSaved();
      return;
    case DocumentChangeKind::GivenUp:
      batches_.clear();
      journal_.givenUp();
      return;
    case DocumentChangeKind::Updated:
    case DocumentChangeKind::Removed:
    case DocumentChangeKind::Restored:
      break;
  }
  const RecordId id = *change.record;
  const int32_t inFile = document_.fileNumberOf(id);
  if (inFile == 0) {
    journalWhole();  // a record the file does not hold: named by the one it follows
    return;
  }
  const db::SkillRecord asRead = document_.fileForm(id);
  if (change.kind == DocumentChangeKind::Updated)
    journal_.recordUpdated(inFile, asRead, *change.after);
  else if (change.kind == DocumentChangeKind::Removed)
    journal_.recordDeleted(inFile, asRead);
  else
    journal_.recordRestored(inFile, asRead);
}

void JournalFeed::inserted(const DocumentChange& change) {
  // A record the file does not hold, named by the one it follows: an entry of its
  // own when that is a record of the file and nothing else the file lacks stands
  // right after the new one (it would otherwise follow the same record there, and
  // the order between them tell nothing). Else the journal is written whole.
  const db::SkillTable& table = document_.table();
  const int32_t number = change.number;
  const int32_t after = number > 1 ? document_.fileNumberOf(table.idOf(number - 1)) : 0;
  const bool nextInFile =
      number == table.recordCount() || document_.fileNumberOf(table.idOf(number + 1)) != 0;
  if (after == 0 || !nextInFile || !change.after) {
    journalWhole();
    return;
  }
  journal_.recordInserted(after, document_.fileForm(table.idOf(number - 1)), *change.after);
}

void JournalFeed::batchChanged(const BatchStep& step) {
  // One entry for the whole batch: a restore gives it back whole or not at all.
  const auto& batch = step.asFileChange;
  if (batch && step.first) {
    batches_.insert(batch->serial);
    journal_.batchApplied(batch);
  } else if (batch && batches_.count(batch->serial)) {
    journal_.batchStepped(batch->serial, step.done);
  } else {
    // Not named as changes of the file, or of a file written since.
    journalWhole();
  }
}

void JournalFeed::journalWhole() {
  batches_.clear();
  if (!document_.knownFile()) return;
  const int64_t now = journal::wallClockNs();
  std::vector<journal::JournalEntry> entries;
  std::vector<db::RecordChange> changes = document_.unsavedChanges();
  entries.reserve(changes.size());
  for (db::RecordChange& change : changes)
    entries.push_back(journal::entryOf(std::move(change), now));
  journal_.rewrite(*document_.knownFile(), entries);
}

}  // namespace editor
