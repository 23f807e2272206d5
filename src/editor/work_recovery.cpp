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

RecoveryOutcome offerRecovery(WorkJournal& journal, RecordCommands& commands,
                              const db::SkillTable& table, ui::MessageBoxes& messages,
                              const db::FileIdentity& fileNow) {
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

  // The table cannot delete a record yet: such a change is handed back unplaced.
  std::vector<journal::PlacedChange> unplaced = std::move(placement.unplaced);
  std::vector<journal::JournalEntry> restored;
  for (journal::PlacedChange& change : placement.placed) {
    if (change.deleted) {
      unplaced.push_back(std::move(change));
      continue;
    }
    restored.push_back({journal::ChangeKind::Update, journal::wallClockNs(), change.record,
                        recordAsRead(table, change.record), change.values});
  }
  std::string keptIn;
  if (!unplaced.empty()) keptIn = keepUnplaced(journal, unplaced, reading.header.databasePath);
  if (unplaced.empty() || !keptIn.empty())
    journal.restart(fileNow, restored);  // the journal holds the restored updates only
  else
    journal.keepFound(std::move(*found));  // the unplaced ones stay in the journal
  for (const journal::JournalEntry& update : restored)
    commands.putRestored(update.record, update.values);
  if (!unplaced.empty()) messages.show(unplacedUpdates(unplaced, keptIn));
  return RecoveryOutcome::Restored;
}

}  // namespace editor
