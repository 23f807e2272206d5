#pragma once
// What the recovery journal is told: the one interface between the table's changes
// and the journal. Every change of the table (an update, a deletion, a restore, and
// their undo and redo) is told before the call that made it returns, with the
// record's number in the file and the record as the file holds it; a batch of
// many records reaches the journal a moment later (batchApplied).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "db/file_identity.h"
#include "db/skill_record.h"
#include "journal/journal_format.h"

namespace journal {

class ChangeJournal {
 public:
  virtual ~ChangeJournal() = default;

  // The file as the editor now knows it (read at startup, written by a save or an
  // add): a journal begun from now on applies to it.
  virtual void fileKnown(const db::FileIdentity& identity) = 0;
  // Record number record (2 … ; 1 is the header record) takes values; asRead is
  // the record as the file holds it.
  virtual void recordUpdated(int32_t record, const db::SkillRecord& asRead,
                             const db::SkillRecord& values) = 0;
  virtual void recordDeleted(int32_t record, const db::SkillRecord& asRead) = 0;
  virtual void recordRestored(int32_t record, const db::SkillRecord& asRead) = 0;
  // A record the file does not hold, with values, comes right after record number
  // record of the file (asRead as the file holds it), before anything else put there.
  virtual void recordInserted(int32_t record, const db::SkillRecord& asRead,
                              const db::SkillRecord& values) = 0;
  // Many records changed at once (the batch names them as the file holds them). It
  // is written away from the caller's thread: durableWait tells when it is in.
  virtual void batchApplied(std::shared_ptr<const BatchChange> batch) = 0;
  // A batch told since the journal was last written whole or cleared is undone,
  // or done again.
  virtual void batchStepped(uint64_t serial, bool done) = 0;
  // Waits, on any thread, until everything told so far is on the disk.
  virtual std::function<void()> durableWait() = 0;
  // After that wait, on the caller's thread: a problem the journal's thread met
  // (a batch it could not write) is told as any problem of the journal.
  virtual void tellLaterProblems() {}
  // The journal becomes these entries, against the file identity (a save that
  // left changes made while it ran, a rebase onto the file read again, a change of
  // a record the file does not hold): written whole, in place of what it held.
  virtual void rewrite(const db::FileIdentity& identity,
                       const std::vector<JournalEntry>& entries) = 0;
  // The file holds every change (a save wrote them all).
  virtual void allSaved() = 0;
  // The user gave every change up (保存せずに閉じる, or a discard).
  virtual void givenUp() = 0;
};

}  // namespace journal
