#include "editor/commands/work_recovery.h"

#include <algorithm>

#include "editor/commands/journal_messages.h"
#include "journal/placement.h"

namespace editor {

RecoveryOutcome offerRecovery(WorkJournal& journal, SkillDocument& document,
                              ui::MessageBoxes& messages, const db::FileIdentity& fileNow) {
  std::optional<FoundJournal> found = journal.findAtStartup();
  if (!found) return RecoveryOutcome::NoJournal;
  const journal::JournalReading& reading = found->reading;
  // The very file the journal was made on lacks a record it names: it is not this
  // file's journal (made by hand, or damaged in a way its checksums cannot tell).
  const int32_t records = document.table().recordCount();
  const bool pastTheEnd =
      std::any_of(reading.entries.begin(), reading.entries.end(),
                  [&](const journal::JournalEntry& entry) { return entry.record > records; });
  if (pastTheEnd && reading.header.identity == fileNow) {
    const std::string why = "ファイルに無いレコードの番号を指しています";
    messages.show(journalSetAside(why, journal.setAside(why)));
    return RecoveryOutcome::SetAside;
  }
  std::vector<db::RecordChange> changes = journal::netChanges(reading.entries);
  if (changes.empty()) {
    // Every change was undone: nothing comes back, nothing to ask.
    journal.discardFound();
    return RecoveryOutcome::Discarded;
  }
  const journal::ChangeCounts counts = journal::countChanges(changes);
  switch (messages.show(
      recoveryQuestion(counts.changed, counts.deleted, reading.entries.back().timeNs))) {
    case ui::MessageResult::Save:
      break;
    case ui::MessageResult::Discard:
      journal.discardFound();
      return RecoveryOutcome::Discarded;
    default:
      journal.keepFound(std::move(*found));
      return RecoveryOutcome::Kept;
  }

  db::ChangePlacement placement = db::placeChanges(document.table(), std::move(changes));
  std::string keptIn;
  if (!placement.unplaced.empty()) {
    keptIn =
        journal.keepUnplaced(unplacedChangesText(placement.unplaced, reading.header.databasePath));
    if (keptIn.empty()) {
      // Kept nowhere else: the journal keeps them, before what is restored now.
      found->reading.entries.clear();
      for (const db::RecordChange& change : placement.unplaced)
        found->reading.entries.push_back(journal::entryOf(change, journal::wallClockNs()));
      journal.keepFound(std::move(*found));
    }
  }
  document.placeBack(placement.placed);  // the journal hears it, then is rewritten
  if (!placement.unplaced.empty()) messages.show(unplacedChanges(placement.unplaced, keptIn));
  return RecoveryOutcome::Restored;
}

}  // namespace editor
