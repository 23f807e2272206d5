#pragma once
// The recovery journal hears every change of the document, through the document's
// one notification: no command tells it anything. Each change is journalled before
// the call that made it returns, so a process killed right afterwards keeps it;
// a change of many records is handed to the journal's own thread instead, and the
// command that made it (すべて置換) ends only once it is on the disk. A kill before
// its end is written gives back nothing of it, and everything before it.
//
// The journal numbers records by where they stand in the file the editor last read
// or wrote, and names each with the record as that file holds it; the document's
// identities are mapped to that:
//
//   Updated (also an undo or redo of an update)   recordUpdated
//   Removed / Restored (also by undo and redo)    recordDeleted / recordRestored
//   Read (load)                                   fileKnown, and the journal starts
//                                                 anew (the table is the file's)
//   Rebased (an add's re-read, a restore)         fileKnown, and the journal is
//                                                 rewritten as what is unsaved now;
//                                                 the steps before it are not told
//                                                 (a restore onto the journal's own
//                                                 file: nothing, the journal holds
//                                                 it, batches and all)
//   Added (the file gained a record)              fileKnown
//   Inserted (a record the file does not hold)    recordInserted, named by the
//                                                 record of the file before it; when
//                                                 that is no record of the file, or
//                                                 one the file lacks follows it, the
//                                                 journal is rewritten as what is
//                                                 unsaved now, in one piece
//   UpdatedMany (a batch of records)              batchApplied: one entry for the
//                                                 batch, written a moment later on
//                                                 the journal's thread; its undo and
//                                                 redo batchStepped, while the journal
//                                                 holds it (else: rewritten whole)
//   a save: clean afterwards                      fileKnown, allSaved
//   a save leaving changes made while it ran      fileKnown, and the journal is
//                                                 rewritten as those changes against
//                                                 the new file
//   giving up (保存せずに閉じる, a discard)        givenUp
//
// A record the file does not hold (put back after a save wrote its removal) has no
// number there: it is named by the record of the file it comes after, and every
// change of it rewrites the journal, which then names such records as they stand.
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "db/file_identity.h"
#include "editor/document/skill_document.h"
#include "journal/change_journal.h"

namespace editor {

class JournalFeed : public AttachedListener {
 public:
  // Listens to document until destroyed; both must outlive it.
  JournalFeed(SkillDocument& document, journal::ChangeJournal& journal);

  void documentChanged(const DocumentChange& change) override;

 private:
  // The journal rewritten as what is unsaved, against the file the document knows.
  void journalWhole();
  void noteKnownFile();

  void batchChanged(const BatchStep& step);
  void inserted(const DocumentChange& change);

  journal::ChangeJournal& journal_;
  std::optional<db::FileIdentity> known_;  // as last told to the journal
  // The batches the journal holds since it was last written whole or cleared.
  std::unordered_set<uint64_t> batches_;
  // The batches a rebase going on has placed.
  std::unordered_set<uint64_t> rebaseBatches_;
};

}  // namespace editor
