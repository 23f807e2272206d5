#include "editor/commands/work_recovery.h"

#include <algorithm>

#include "editor/commands/journal_messages.h"
#include "journal/placement.h"

namespace editor {
namespace {

// Whether the table holds every record of the batches as they read it.
bool batchesStandOn(const db::SkillTable& table,
                    const std::vector<std::shared_ptr<const journal::BatchChange>>& batches) {
  const int32_t records = table.recordCount();
  bool stand = true;
  for (const auto& batch : batches)
    batch->records.forEach([&](int32_t record, const db::SkillRecord& asRead, std::string_view) {
      if (!stand) return;
      if (record < 2 || record > records) {
        stand = false;
        return;
      }
      const auto fields = table.fields(record);
      for (int f = 0; f < db::kSkillFieldCount && stand; ++f)
        stand = fields[static_cast<size_t>(f)] == asRead[f];
    });
  return stand;
}

// A journal made on the very file as read, whose batches stand apart from its
// other changes: each batch comes back as the one edit it was, the others as they
// place, and the journal goes on as it is. None when it is not so.
struct JournalledRestore {
  journal::BatchesApart apart;
  std::vector<db::RecordChange> placed;
};
std::optional<JournalledRestore> restoreAsJournalled(const journal::JournalReading& reading,
                                                     const db::SkillTable& table,
                                                     const db::FileIdentity& fileNow) {
  if (reading.header.identity != fileNow) return std::nullopt;
  std::optional<journal::BatchesApart> apart = journal::batchesApart(reading.entries);
  if (!apart || !batchesStandOn(table, apart->done)) return std::nullopt;
  db::ChangePlacement placement = db::placeChanges(table, apart->others);
  if (!placement.unplaced.empty()) return std::nullopt;
  return JournalledRestore{std::move(*apart), std::move(placement.placed)};
}

}  // namespace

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
  std::optional<JournalledRestore> journalled =
      restoreAsJournalled(reading, document.table(), fileNow);
  std::vector<db::RecordChange> changes;
  journal::ChangeCounts counts;
  if (journalled) {
    counts = journal::countChanges(journalled->apart.others);
    for (const auto& batch : journalled->apart.done) counts.changed += batch->records.count();
  } else {
    changes = journal::netChanges(reading.entries);
    counts = journal::countChanges(changes);
  }
  if (counts.changed == 0 && counts.deleted == 0) {
    // Every change was undone: nothing comes back, nothing to ask.
    journal.discardFound();
    return RecoveryOutcome::Discarded;
  }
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
  if (journalled) {
    journal.goOnWith(std::move(*found));
    document.placeBackJournalled(journalled->apart.done, journalled->placed);
    return RecoveryOutcome::Restored;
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
