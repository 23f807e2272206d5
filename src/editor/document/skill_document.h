#pragma once
// The document behind the window: the skill table, the file it was last read
// from or written to, what that file holds of the records the editor wrote
// (appended, or saved over the loaded text), and the edit history with its clean
// point, the state the file holds.
//
// Every change of the table is one call here, and every listener hears of it
// through one notification, once the change is complete:
//
//   edits (in the history; undo and redo step through them)
//     update(record, values)     the record at number record gets these values
//     removeAt(record)           the record at number record leaves the order
//     restoreAt(record, id)      record id, not in the order, comes back as number record
//     insertAt(record, values)   a new record with values stands at number record
//     applyPrepared(batch)       many records change at once, prepared on a copy
//     undo(), redo()
//   changes of what the file is (not edits: the history says nothing of them)
//     adopt(table, identity)     a table read from the file (load, reload): history anew;
//                                updates carried onto it are edits made afterwards
//     appendWritten(values, identity)  the file gained this record at its end
//     saved(mark, result)        a save wrote the table as it stood at mark
//     giveUpUnsaved()            the user chose to lose what is unsaved
//   a rebase (what is unsaved, put onto the file as read again or restored)
//     rebase(table, identity, placed)  adopt, then the placed changes as edits
//     placeBack(placed)                the placed changes as edits of the table as read
//                                      (a restore from the journal)
//     Listeners hear each step with partOfRebase set, then Rebased once it is
//     all in the document.
//
// Records are named by identity (db::RecordId, for the table's life) in the
// history and in notifications; a record number (1 … recordCount, the header
// being 1, page p being record p + 1) is only where a record stands now.
//
// The clean point: each state the history reaches has a serial of its own; the
// document is clean when its state is the one the file holds (the last load, or
// the state a save took its snapshot at). Undoing back to it makes the document
// clean again; an edit made after undoing past it makes it unreachable, and the
// document stays unclean until the next save (as QUndoStack's clean index does).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/file_identity.h"
#include "db/record_changes.h"
#include "db/record_order.h"
#include "db/skill_record.h"
#include "db/skill_table.h"
#include "editor/document/file_side.h"
#include "journal/batch_change.h"

namespace editor {

using db::RecordId;

// What a notification is about.
enum class DocumentChangeKind {
  Read,         // adopt: a new table from the file; every record is another
  Updated,      // a record's values changed (update, or its undo or redo)
  Removed,      // a record left the order (removeAt, or the undo of a restore)
  Restored,     // a record came back into the order (restoreAt, or the undo of a removal)
  Added,        // appendWritten: a record joined the end, the file holds it
  Saved,        // saved: the file holds the table as it stood at the save's mark
  GivenUp,      // giveUpUnsaved: the user chose to lose what is unsaved; the table stays
  Rebased,      // a rebase is complete: the table read, and what is unsaved placed onto it
  Inserted,     // insertAt (or its redo): a new record, not in the file, joined the order
  UpdatedMany,  // the values of many records changed at once (records, batch)
};

// What a change of many records was: a batch applied (first), undone or redone.
struct BatchStep {
  std::shared_ptr<const journal::BatchChange> asFileChange;  // none: not named so
  bool first = false;
  bool done = true;  // applied or redone; false: undone
};

struct DocumentChange {
  DocumentChangeKind kind;
  // The record (Updated, Removed, Restored, Added, Inserted), and its number:
  // where it stands now, or for Removed where it stood.
  std::optional<RecordId> record{};
  int32_t number = 0;
  // The record's values before the change (Updated, Removed) and after it
  // (Updated, Restored, Inserted, Added).
  std::optional<db::SkillRecord> before{}, after{};
  // UpdatedMany: the records it changed, in the order of their numbers then, and
  // which step of its batch it was.
  std::shared_ptr<const std::vector<RecordId>> records{};
  BatchStep batch{};
  bool clean = true;  // the document's clean state after the change
  // A step of a rebase: Rebased follows once the rebase is whole.
  bool partOfRebase = false;
  // Rebased: the journal already holds every step (a restore from it onto the
  // very file it was made on), so nothing of it needs journalling again.
  bool journalled = false;
};

class DocumentListener {
 public:
  // Called after each change, on the thread that made it; the document may be
  // read, not changed, from here.
  virtual void documentChanged(const DocumentChange& change) = 0;

 protected:
  ~DocumentListener() = default;
};

class SkillDocument {
 public:
  // A state of the history, for a save to name once it has written it.
  struct SaveMark {
    uint64_t state = 0;
  };
  // What a save wrote: the file's identity afterwards and the records it wrote
  // from beside the text (set or appended), with their values, in the order it wrote.
  struct SaveResult {
    db::FileIdentity identity;
    std::vector<std::pair<RecordId, db::SkillRecord>> wroteWhole;
    db::RecordOrder order;
  };

  SkillDocument() = default;
  SkillDocument(const SkillDocument&) = delete;
  SkillDocument& operator=(const SkillDocument&) = delete;

  // The table; it stays the same object for the document's life, so a view over
  // it (the rows of the record list) may keep a share of it.
  const db::SkillTable& table() const { return *table_; }
  // A copy of the table as it stands, to save from another thread.
  std::shared_ptr<const db::SkillTable> snapshot() const {
    return std::make_shared<const db::SkillTable>(*table_);
  }
  // What the editor last read or wrote, once it has read the file.
  const std::optional<db::FileIdentity>& knownFile() const { return knownFile_; }

  bool isClean() const { return cleanState_ == state(); }
  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < edits_.size(); }
  SaveMark saveMark() const { return {state()}; }
  // The records whose values differ from what the file holds there, by their
  // number in the file, ascending: what an add must carry over when it reads a
  // file that another program changed.
  std::vector<db::RecordChange> unsavedUpdates() const;
  // The records the file holds that the table's order does not (removed and not
  // saved), by record number in the file, ascending. Costs the order's runs and
  // the removals, not the records.
  std::vector<db::RecordChange> unsavedRemovals() const;
  // Everything the file does not hold, as changes of that file: the updates by
  // number ascending, then the records it lacks that the order holds (a removal
  // saved, then undone) in the table's order, then the removals ascending. Placed
  // onto the file read again (db::placeChanges), they give the table back.
  std::vector<db::RecordChange> unsavedChanges() const;
  // A record's values now, also of one taken out of the order (for a listener
  // told of its removal).
  db::SkillRecord valuesOf(RecordId id) const;
  // A record as the file holds it (as the editor last read or wrote it).
  db::SkillRecord fileForm(RecordId id) const;
  // Where a record stands in that file (1 …), 0 for one the file does not hold.
  int32_t fileNumberOf(RecordId id) const;
  // A field of a record as the file held it when the editor last read it, which
  // the record list's rows show: the loaded text, or what the editor had written
  // there when it read the file again (an add); a record the file did not hold
  // then, as it stands. The view lives until the document changes.
  std::string_view readField(RecordId id, int field) const;
  // The records of the loaded text a save wrote with other values.
  const std::unordered_map<RecordId, db::SkillRecord>& savedOverText() const {
    return savedOverText_;
  }

  // Whether record id, standing in the order, reads otherwise than the file holds
  // it: other values, or a record the file does not hold (a removal saved, then
  // undone). False for a record not in the order.
  bool differsFromFile(RecordId id) const;

  // A change of many records made away from the window's thread: a copy of the
  // table (snapshot) taken at state, with the records changed on it, while the
  // file was the one fileSide() gave (file), and the change named as changes of
  // that file, for the journal (none when it cannot be: the journal then takes
  // what is unsaved whole).
  struct PreparedBatch {
    std::shared_ptr<db::SkillTable> table;
    SaveMark state;
    std::vector<RecordId> records;
    std::shared_ptr<const FileSide> file{};
    std::shared_ptr<const journal::BatchChange> asFileChange{};
  };
  // The file as the editor knows it, for work that names records as the file does
  // away from the window's thread; the same object until the file changes.
  std::shared_ptr<const FileSide> fileSide() const;

  void addListener(DocumentListener& listener);
  void removeListener(DocumentListener& listener);

  // --- edits ---------------------------------------------------------------------
  // Every call is one edit, also one that stores the values the record holds.
  void update(int32_t record, const db::SkillRecord& values);
  // Returns the identity of the record taken out.
  RecordId removeAt(int32_t record);
  // id must be a record of this table that the order does not hold
  // (std::invalid_argument otherwise), record 1 … recordCount + 1.
  void restoreAt(int32_t record, RecordId id);
  // A new record with these values becomes number record (2 … recordCount + 1):
  // the records from there on move down by one. Returns its identity.
  RecordId insertAt(int32_t record, const db::SkillRecord& values);
  // The prepared table takes the place of the table, as one edit: its undo gives
  // the table as it stood back. False, changing nothing, when the document has
  // changed since batch.state (the copy no longer is the table plus the batch), or
  // the file since batch.file (a save or an add: the batch names it otherwise).
  bool applyPrepared(PreparedBatch batch);
  // Each returns the change it made, as listeners heard it, or nothing (changing
  // nothing) when there is nothing to undo or redo.
  std::optional<DocumentChange> undo();
  std::optional<DocumentChange> redo();

  // --- the file ------------------------------------------------------------------
  void adopt(db::SkillTable table, const db::FileIdentity& identity);
  // The file is now the bytes the editor knew plus this record's line: the record
  // joins the end of the table, the rows read as the file holds the records, and
  // the clean state stays what it was (file and table gained the same).
  void appendWritten(const db::SkillRecord& values, const db::FileIdentity& identity);
  // The file holds the table as it stood at mark; edits made since stay unsaved.
  void saved(SaveMark mark, const SaveResult& result);
  void giveUpUnsaved();

  // --- a rebase ------------------------------------------------------------------
  // The table read again, then placed (changes of unsavedChanges that
  // db::placeChanges placed onto that table) made as edits.
  void rebase(db::SkillTable table, const db::FileIdentity& identity,
              const std::vector<db::RecordChange>& placed);
  // The placed changes made as edits of the table as it stands, read from the
  // file and not changed since (a restore).
  void placeBack(const std::vector<db::RecordChange>& placed);
  // A restore from the journal onto the very file it was made on: the placed
  // changes, then each batch as the one edit it was (its records named by their
  // numbers in the table as it stands, which must hold them as the batch read
  // them). Rebased is told as already journalled.
  void placeBackJournalled(const std::vector<std::shared_ptr<const journal::BatchChange>>& batches,
                           const std::vector<db::RecordChange>& placed);

 private:
  struct Edit {
    enum class Kind { Update, Remove, Restore, Insert, Swap } kind;
    RecordId record;
    int32_t number = 0;  // Remove, Restore, Insert: where the record stands out of or into
    std::optional<db::SkillRecord> before{}, after{};  // Update: none for the text's own values
    // Swap: the table as it stands on the other side of the edit, and the records
    // whose values differ between the two.
    std::shared_ptr<db::SkillTable> other{};
    std::shared_ptr<const std::vector<RecordId>> records{};
    std::shared_ptr<const journal::BatchChange> asFileChange{};
    uint64_t state = 0;  // the state this edit leads to
  };

  uint64_t state() const { return done_ > 0 ? edits_[done_ - 1].state : baseState_; }
  void push(Edit edit);
  DocumentChange apply(const Edit& edit, bool forward);
  void setValues(RecordId id, const std::optional<db::SkillRecord>& values);
  // A new history, its base the state the file holds.
  void startHistory();
  // Tells every listener of change (its clean state and partOfRebase filled in)
  // and returns it as they heard it.
  DocumentChange tell(DocumentChange change);
  DocumentChange tell(DocumentChangeKind kind) { return tell(DocumentChange{.kind = kind}); }
  // A change of record id, standing (or, removed, having stood) at number.
  DocumentChange tellOf(DocumentChangeKind kind, RecordId id, int32_t number,
                        std::optional<db::SkillRecord> before,
                        std::optional<db::SkillRecord> after);
  // The number in the file of the record the one at number record (not the file's)
  // comes after there.
  int32_t fileAnchorOf(int32_t record) const;
  // The placed changes as edits, each a step of the rebase going on.
  void placeEdits(const std::vector<db::RecordChange>& placed);
  // The batch as one edit of its records, a copy of the table taking its place.
  void placeBatch(const std::shared_ptr<const journal::BatchChange>& batch,
                  std::vector<RecordId> records);

  std::shared_ptr<db::SkillTable> table_ = std::make_shared<db::SkillTable>();
  std::optional<db::FileIdentity> knownFile_;
  // What the file holds, beside its loaded text: records appended by the editor
  // and records of the text a save wrote with other values, and the file's order.
  std::unordered_map<RecordId, db::SkillRecord> appended_;
  std::unordered_map<RecordId, db::SkillRecord> savedOverText_;
  db::RecordOrder savedOrder_;
  // The same as the file held them when the editor last read it: none after a
  // load, the two above as they stood when an add read the file again.
  std::unordered_map<RecordId, db::SkillRecord> readOverText_;

  std::vector<Edit> edits_;
  size_t done_ = 0;  // edits_[0 … done_ - 1] are applied, the rest can be redone
  uint64_t lastState_ = 0;
  uint64_t baseState_ = 0;
  uint64_t cleanState_ = 0;

  // What fileSide() gave, until the file changes (dropped then).
  mutable std::shared_ptr<const FileSide> fileSide_;

  std::vector<DocumentListener*> listeners_;
  bool rebasing_ = false;
};

// A listener that hears the document from its construction to its destruction.
class AttachedListener : public DocumentListener {
 public:
  AttachedListener(const AttachedListener&) = delete;
  AttachedListener& operator=(const AttachedListener&) = delete;

 protected:
  explicit AttachedListener(SkillDocument& document) : document_(document) {
    document_.addListener(*this);
  }
  ~AttachedListener() { document_.removeListener(*this); }

  SkillDocument& document_;
};

}  // namespace editor
