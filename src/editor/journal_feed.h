#pragma once
// The recovery journal hears every change of the document, through the document's
// one notification: no command tells it anything. Each change is journalled before
// the call that made it returns, so a process killed right afterwards keeps it.
//
// The journal numbers records by where they stand in the file the editor last read
// or wrote, and names each with the record as that file holds it; the document's
// identities are mapped to that:
//
//   Updated (also an undo or redo of an update)   recordUpdated
//   Removed / Restored (also by undo and redo)    recordDeleted / recordRestored
//   Read (load, reload)                           fileKnown, and the journal starts
//                                                 anew (the table is the file's)
//   Added (the file gained a record)              fileKnown
//   a save: clean afterwards                      fileKnown, allSaved
//   a save leaving changes made while it ran      fileKnown, and the journal holds
//                                                 those changes against the new file
//   giving up (保存せずに閉じる, a discard)        givenUp
//
// A record the file does not hold (put back after a save wrote its removal) has no
// number there: the journal cannot name it, and its changes are not journalled.
#include <optional>
#include <unordered_set>

#include "db/file_identity.h"
#include "editor/skill_document.h"
#include "journal/change_journal.h"

namespace editor {

class JournalFeed : public DocumentListener {
 public:
  // Listens to document until destroyed; both must outlive it.
  JournalFeed(SkillDocument& document, journal::ChangeJournal& journal);
  ~JournalFeed();
  JournalFeed(const JournalFeed&) = delete;
  JournalFeed& operator=(const JournalFeed&) = delete;

  void documentChanged(const DocumentChange& change) override;

  // Runs change (calls on the document) without telling the journal: what the
  // journal gave back at startup, which it holds already.
  template <class Change>
  void unjournalled(Change&& change) {
    struct Quiet {
      bool& quiet;
      ~Quiet() { quiet = false; }
    } quiet{quiet_ = true};
    change();
  }

 private:
  void journalUpdate(RecordId id);
  // The journal as the changes not saved against the file just written.
  void journalAgainstNewFile();
  void noteKnownFile();

  SkillDocument& document_;
  journal::ChangeJournal& journal_;
  std::optional<db::FileIdentity> known_;  // as last told to the journal
  // Records taken out of the order since the last read, for the journal of a save
  // that leaves changes unsaved.
  std::unordered_set<RecordId> removed_;
  bool quiet_ = false;
};

}  // namespace editor
