#include "editor/work_recovery.h"

#include <fcntl.h>
#include <unistd.h>

#include "editor/journal_messages.h"
#include "journal/placement.h"

namespace editor {
namespace {

// Writes the unplaced updates into a new file; returns its name, empty on failure.
std::string keepUnplaced(WorkJournal& journal, const std::vector<journal::PlacedChange>& unplaced,
                         std::string_view databasePath) {
  const std::filesystem::path file = journal.unplacedFile();
  db::UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) return {};
  if (db::writeFully(fd.get(), unplacedUpdatesText(unplaced, databasePath)) != 0 ||
      ::fdatasync(fd.get()) != 0) {
    ::unlink(file.c_str());
    return {};
  }
  return file.string();
}

}  // namespace

RecoveryOutcome offerRecovery(WorkJournal& journal, SkillDocument& document, JournalFeed& feed,
                              ui::MessageBoxes& messages, const db::FileIdentity& fileNow) {
  const db::SkillTable& table = document.table();
  std::optional<FoundJournal> found = journal.findAtStartup();
  if (!found) return RecoveryOutcome::NoJournal;
  const journal::JournalReading& reading = found->reading;
  journal::Placement placement = journal::placeChanges(reading.entries, table);
  // The very file the journal was made on lacks a record it names: it is not this
  // file's journal (made by hand, or damaged in a way its checksums cannot tell).
  if (placement.pastTheEnd && reading.header.identity == fileNow) {
    const std::string why = "ファイルに無い項目の番号を指しています";
    messages.show(journalSetAside(why, journal.setAside(why)));
    return RecoveryOutcome::SetAside;
  }
  switch (messages.show(recoveryQuestion(reading.entries.size(), reading.entries.back().timeNs))) {
    case ui::MessageResult::Save:
      break;
    case ui::MessageResult::Discard:
      journal.discardFound();
      return RecoveryOutcome::Discarded;
    default:
      journal.keepFound(std::move(*found));
      return RecoveryOutcome::Kept;
  }

  // Each record by its identity: a removal moves the records after it. The last
  // data record stays, as the delete command keeps it.
  std::vector<journal::PlacedChange> unplaced = std::move(placement.unplaced);
  std::vector<journal::JournalEntry> restored;
  std::vector<std::pair<RecordId, const journal::PlacedChange*>> changes;
  int32_t dataRecordsLeft = table.recordCount() - 1;
  for (journal::PlacedChange& change : placement.placed) {
    if (change.deleted && dataRecordsLeft <= 1) {
      unplaced.push_back(std::move(change));
      continue;
    }
    const db::SkillRecord asRead = recordAsRead(table, change.record);
    if (change.values != asRead)
      restored.push_back({journal::ChangeKind::Update, journal::wallClockNs(), change.record,
                          asRead, change.values});
    if (change.deleted) {
      restored.push_back(
          {journal::ChangeKind::Delete, journal::wallClockNs(), change.record, asRead, {}});
      --dataRecordsLeft;
    }
    changes.emplace_back(table.idOf(change.record), &change);
  }
  std::string keptIn;
  if (!unplaced.empty()) keptIn = keepUnplaced(journal, unplaced, reading.header.databasePath);
  if (unplaced.empty() || !keptIn.empty())
    journal.restart(fileNow, restored);  // the journal holds the restored changes only
  else
    journal.keepFound(std::move(*found));  // the unplaced ones stay in the journal
  feed.unjournalled([&] {
    for (const auto& [id, change] : changes) {
      if (change->values != document.valuesOf(id))
        document.update(table.numberOf(id), change->values);
      if (change->deleted) document.removeAt(table.numberOf(id));
    }
  });
  if (!unplaced.empty()) messages.show(unplacedUpdates(unplaced, keptIn));
  return RecoveryOutcome::Restored;
}

}  // namespace editor
