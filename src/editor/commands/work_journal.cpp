/*
 * Passes the document's changes on to a journal writer and settles what becomes of a journal found
 * at the start. That journal is kept, gone on with or discarded; a kept one leaves its entries in
 * kept_, which rewrite puts before the session's own. Single changes go through append, which gets
 * the writer from writer(), made at first need. The JournalProblems caught here end in tell, so
 * the command behind them goes on. fileKnown or rewrite should have given the file's identity
 * before a header is made from known_.
 */
#include "editor/commands/work_journal.h"

#include <utility>

#include "editor/commands/journal_messages.h"

namespace editor {

WorkJournal::WorkJournal(std::filesystem::path folder, const std::filesystem::path& databaseFile,
                         ui::MessageBoxes& messages)
    : store_(std::move(folder), databaseFile), messages_(messages) {}

WorkJournal::~WorkJournal() = default;

std::optional<FoundJournal> WorkJournal::findAtStartup() {
  try {
    std::optional<FoundJournal> found = store_.find();
    if (!found) return std::nullopt;
    if (!found->reading.readable) {
      // Copied first, as the reason is needed for both the renaming and the message.
      const std::string why = found->reading.rejection;
      found->file = {};  // closed before it is renamed
      const std::string name = setAside(why);
      messages_.show(journalSetAside(why, name));
      return std::nullopt;
    }
    if (found->reading.entries.empty()) {
      discardFound();  // a header alone: nothing to give back
      return std::nullopt;
    }
    return found;
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
    return std::nullopt;
  }
}

void WorkJournal::keepFound(FoundJournal found) {
  // The entries are taken out before the store gets the rest of found, so that a later rewrite can
  // still write them.
  kept_ = std::move(found.reading.entries);
  try {
    writer_ = store_.writer(&found);
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::goOnWith(FoundJournal found) {
  // With nothing kept, a later clear empties the whole journal, the found entries included, since
  // the document now holds their changes.
  kept_.clear();
  try {
    writer_ = store_.writer(&found, true);
    writer_->setHeader({store_.databasePath(), known_, journal::wallClockNs()});
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::rewrite(const db::FileIdentity& identity,
                          const std::vector<journal::JournalEntry>& entries) {
  known_ = identity;
  if (!store_.keepsJournals()) return;  // no journal: nothing to gather
  // The kept entries come first: 2 kept and 3 of this session are written as 5, in that order.
  std::vector<journal::JournalEntry> all = kept_;
  all.insert(all.end(), entries.begin(), entries.end());
  // Tells clear that the writer now holds the kept entries as its own, so that clearing it alone
  // would lose them.
  keptRewritten_ = !kept_.empty();
  try {
    if (journal::JournalWriter* w = writer())
      w->rewrite({store_.databasePath(), identity, journal::wallClockNs()}, all);
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::discardFound() {
  // Must come before the rewrite, which would otherwise write the kept entries again.
  kept_.clear();
  rewrite(known_, {});
}

std::string WorkJournal::setAside(const std::string& why) {
  try {
    return store_.setAside(why).string();
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
    return {};
  }
}

std::string WorkJournal::keepUnplaced(std::string_view text) {
  return store_.keepBeside(text).string();
}

void WorkJournal::syncNow() {
  if (writer_) writer_->syncNow();
}

void WorkJournal::fileKnown(const db::FileIdentity& identity) {
  // Remembered even without a writer, as writer() puts it into the header of one made later. No
  // journal is started just for this.
  known_ = identity;
  if (writer_) writer_->setHeader({store_.databasePath(), known_, journal::wallClockNs()});
}

void WorkJournal::recordUpdated(int32_t record, const db::SkillRecord& asRead,
                                const db::SkillRecord& values) {
  append({journal::ChangeKind::Update, journal::wallClockNs(), record, asRead, values});
}

void WorkJournal::recordDeleted(int32_t record, const db::SkillRecord& asRead) {
  append({journal::ChangeKind::Delete, journal::wallClockNs(), record, asRead, {}});
}

void WorkJournal::recordRestored(int32_t record, const db::SkillRecord& asRead) {
  append({journal::ChangeKind::Restore, journal::wallClockNs(), record, asRead, {}});
}

void WorkJournal::recordInserted(int32_t record, const db::SkillRecord& asRead,
                                 const db::SkillRecord& values) {
  append({journal::ChangeKind::Insert, journal::wallClockNs(), record, asRead, values});
}

void WorkJournal::batchApplied(std::shared_ptr<const journal::BatchChange> batch) {
  try {
    if (journal::JournalWriter* w = writer())
      w->appendBatch(std::move(batch), journal::wallClockNs());
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::batchStepped(uint64_t serial, bool done) {
  // A step names its batch by serial alone; the records were already journalled by batchApplied.
  append(
      journal::batchStep(done ? journal::ChangeKind::BatchRedone : journal::ChangeKind::BatchUndone,
                         serial, journal::wallClockNs()));
}

std::function<void()> WorkJournal::durableWait() {
  // The lambda holds its own share of the writer, so it can run on another thread even after this
  // object has let go of it. Without a writer at this moment it waits for nothing.
  return [writer = writer_] {
    if (writer) writer->syncNow();
  };
}

void WorkJournal::tellLaterProblems() {
  if (!writer_) return;
  // Failures that were not thrown to a caller are fetched here and told like the others.
  if (const std::string problem = writer_->takeFailure(); !problem.empty()) tell(problem);
}

void WorkJournal::allSaved() {
  clear();
}

void WorkJournal::givenUp() {
  clear();
}

journal::JournalWriter* WorkJournal::writer() {
  // Null tells the callers to skip journalling without a message.
  if (!store_.keepsJournals()) return nullptr;
  if (!writer_) {
    writer_ = store_.writer();
    // A new writer gets its header here, before a caller can append to it.
    writer_->setHeader({store_.databasePath(), known_, journal::wallClockNs()});
  }
  return writer_.get();
}

void WorkJournal::append(const journal::JournalEntry& entry) {
  try {
    if (journal::JournalWriter* w = writer()) w->append(entry);
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::clear() {
  // After a save or discard only the kept entries may remain: of 2 kept and 3 own, the rewrite
  // leaves the 2. The flag stays set, as kept_ is not empty, so the next clear does the same.
  if (keptRewritten_) {
    rewrite(known_, {});  // back to the kept entries, which the writer no longer knows
    return;
  }
  try {
    if (writer_) writer_->clear();
  } catch (const journal::JournalProblem& problem) {
    tell(problem.what());
  }
}

void WorkJournal::tell(const std::string& problem) {
  // The flag is set by the first problem and not reset here, so later ones pass silently, whatever
  // their cause.
  if (std::exchange(told_, true)) return;
  messages_.show(journalProblem(problem));
}

}  // namespace editor
