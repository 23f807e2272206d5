#include "editor/journal_feed.h"

#include <algorithm>
#include <vector>

namespace editor {

JournalFeed::JournalFeed(SkillDocument& document, journal::ChangeJournal& journal)
    : document_(document), journal_(journal) {
  document_.addListener(*this);
}

JournalFeed::~JournalFeed() {
  document_.removeListener(*this);
}

void JournalFeed::noteKnownFile() {
  const std::optional<db::FileIdentity>& known = document_.knownFile();
  if (!known || known == known_) return;
  known_ = known;
  journal_.fileKnown(*known);
}

void JournalFeed::documentChanged(const DocumentChange& change) {
  switch (change.kind) {
    case DocumentChangeKind::Read:
      removed_.clear();
      noteKnownFile();
      // What the journal held was made on the file as it was before: the table is
      // now the file's, and changes carried onto it follow as edits.
      if (!quiet_) journal_.allSaved();
      return;
    case DocumentChangeKind::Added:
      noteKnownFile();
      return;
    case DocumentChangeKind::CleanOnly: {
      const bool fileWritten = document_.knownFile() != known_;
      noteKnownFile();
      if (quiet_) return;
      if (!change.clean)
        journalAgainstNewFile();  // a save, with changes made while it ran
      else if (fileWritten)
        journal_.allSaved();
      else
        journal_.givenUp();
      return;
    }
    case DocumentChangeKind::UpdatedMany:
      if (quiet_) return;
      for (const RecordId id : document_.changedRecords()) journalUpdate(id);
      return;
    case DocumentChangeKind::Inserted:
      return;  // a record the file does not hold: the journal cannot name it
    case DocumentChangeKind::Updated:
    case DocumentChangeKind::Removed:
    case DocumentChangeKind::Restored:
      break;
  }
  const RecordId id = *change.record;
  if (change.kind == DocumentChangeKind::Removed) removed_.insert(id);
  if (change.kind == DocumentChangeKind::Restored) removed_.erase(id);
  const int32_t inFile = document_.fileNumberOf(id);
  if (quiet_ || inFile == 0) return;
  const db::SkillRecord asRead = document_.fileForm(id);
  if (change.kind == DocumentChangeKind::Updated)
    journalUpdate(id);
  else if (change.kind == DocumentChangeKind::Removed)
    journal_.recordDeleted(inFile, asRead);
  else
    journal_.recordRestored(inFile, asRead);
}

void JournalFeed::journalUpdate(RecordId id) {
  if (const int32_t inFile = document_.fileNumberOf(id))
    journal_.recordUpdated(inFile, document_.fileForm(id), document_.valuesOf(id));
}

void JournalFeed::journalAgainstNewFile() {
  // The entries so far number the records of the file before the save; a removal
  // it wrote moved every record after it. Journalled again, by the new file.
  journal_.allSaved();
  for (const UnsavedUpdate& update : document_.unsavedUpdates())
    journal_.recordUpdated(update.record, update.asRead, update.values);
  std::vector<std::pair<int32_t, RecordId>> removals;
  for (const RecordId id : removed_)
    if (const int32_t inFile = document_.fileNumberOf(id)) removals.emplace_back(inFile, id);
  std::sort(removals.begin(), removals.end());
  for (const auto& [inFile, id] : removals) journal_.recordDeleted(inFile, document_.fileForm(id));
}

}  // namespace editor
