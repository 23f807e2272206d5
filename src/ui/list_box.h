#pragma once
// A list box, or a drop-down list from which the user only picks.
//
// Setting the selection raises Click only when it changes. Adding, inserting,
// setting, removing and clearing entries raise nothing, even where they move or
// drop the selection. With nothing selected (-1) the text is empty. Setting a
// list's text selects the first entry equal to it with letter case ignored, or
// nothing; that search uses an index of the folded entries, built on first use
// and dropped whenever the entries change, so a lookup costs the same for a
// list of ten entries and one of fifty thousand.
//
// A list may compute a run of its entries when they are read (EntrySource)
// instead of holding them: the rows of a million records cost it no memory of its
// own, and a reference table's column is shown where it is kept, with its folded
// index (assignSharedEntries). Entries added or inserted before or after that run
// are held as usual.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/folded_list.h"
#include "ui/control.h"
#include "ui/entry_marks.h"
#include "ui/folded_prefix_index.h"

namespace ui {

// Entries made on demand from data kept elsewhere, which must outlive the list's
// use of them.
class EntrySource {
 public:
  virtual ~EntrySource() = default;
  virtual int32_t count() const = 0;
  // Writes entry i (0 … count() - 1) into out.
  virtual void text(int32_t i, std::string& out) const = 0;
  // Entry i, written into scratch unless the source holds it as text.
  virtual std::string_view entry(int32_t i, std::string& scratch) const {
    text(i, scratch);
    return scratch;
  }
  // The entries as a list that never changes and that another thread may read, or
  // nothing where they are made otherwise.
  virtual std::shared_ptr<const db::StringList> sharedEntries() const { return nullptr; }
};

// The entries a list shows at one moment, held so that another thread may read
// them while the list goes on: the list's own entries copied, a shared column
// where it shows one.
class ShownEntries {
 public:
  ShownEntries(db::StringList head, std::shared_ptr<const db::StringList> column, int32_t first,
               int32_t count, db::StringList tail);
  int32_t count() const { return head_.size() + count_ + tail_.size(); }
  // i is 0 … count() - 1.
  std::string_view at(int32_t i) const;

 private:
  db::StringList head_;
  std::shared_ptr<const db::StringList> column_;
  int32_t first_ = 0;  // column entries first_ … first_ + count_ - 1 stand after head_
  int32_t count_ = 0;
  db::StringList tail_;
};

// The keyboard search's index of a list's entries, being built elsewhere (on
// another thread).
using PendingPrefixIndex = std::shared_future<std::shared_ptr<const FoldedPrefixIndex>>;

class ListBox : public Control {
 public:
  explicit ListBox(std::string name, ControlKind kind = ControlKind::ListBox)
      : Control(std::move(name), kind) {}

  Event Click;

  int32_t count() const { return entries_.size() + computedCount_ + tail_.size(); }
  // Entry i, or the empty text for -1 and any index outside the list. The view
  // stays valid until the entries change; for a computed entry, until the next
  // entry() as well.
  std::string_view entry(int32_t i) const;

  void addItem(std::string_view text);
  void insertItem(int32_t i, std::string_view text);
  void removeItem(int32_t i);
  void clear();
  // Setting entry count() appends.
  void setEntry(int32_t i, std::string_view text);
  void reserve(int32_t entries, size_t bytes) { entries_.reserve(entries, bytes); }
  // Replaces every entry at once (a rebuilt list); selects nothing, raises nothing.
  void assignEntries(db::StringList entries);
  // The same with their index made by db::foldedIndexOf(entries), so that the first
  // search needs not build it.
  void assignEntries(db::StringList entries, std::unique_ptr<db::FoldedIndex> index);
  // The same showing entries where they are kept, without a copy, and searching them
  // with index (theirs, or nothing: the list builds one on first use). Both are
  // shared and never changed: an edit of the list's entries leaves them alone.
  void assignSharedEntries(std::shared_ptr<const db::StringList> entries,
                           std::shared_ptr<const db::FoldedIndex> index = nullptr);
  // The same with every entry computed by source.
  void assignComputedEntries(std::unique_ptr<const EntrySource> source);
  // The source computes more entries than before, at the end of the run (nothing
  // may follow it): they join the list as appended ones, without a rebuild.
  // False when the list holds its entries itself (nothing changed then).
  bool computedEntriesAppended();
  // Entry i of the computed entries reads otherwise now: tells the view only that
  // entry (EntryText).
  void computedEntryChanged(int32_t i);
  // Entry i of the computed entries is gone from the source (which counts one
  // less now), or one more entry is there: the list follows without a rebuild,
  // telling the view only that entry (EntryRemoved, EntryInserted). The selection
  // and the marks move with their entries; a removed entry's selection and mark
  // go. False when i is not inside the computed run (nothing changed then).
  bool computedEntryRemoved(int32_t i);
  bool computedEntryInserted(int32_t i);
  // Replaces the text of entry i, telling the view only that entry (EntryText).
  void replaceEntry(int32_t i, std::string_view text);
  // The entry the last EntryText notification was about.
  int32_t changedEntry() const { return changedEntry_; }

  int32_t listIndex() const { return listIndex_; }
  // An index outside -1 … count() - 1 selects nothing.
  void setListIndex(int32_t i);
  std::string_view text() const { return entry(listIndex_); }
  void setText(std::string_view text) { setListIndex(findExact(text)); }

  // The first entry equal to text with letter case ignored, or -1.
  int32_t findExact(std::string_view text) const;
  // The first entry at or after from whose text starts with prefix, letter case
  // ignored, going on from entry 0 with wrap; -1 when none does. The keyboard
  // search of a list. Its index is built on first use and dropped with the entries.
  int32_t findPrefix(std::string_view prefix, int32_t from, bool wrap) const;
  // The entries as shown now, for an index of them built on another thread, or
  // nothing where they are computed from data of another kind (the record rows).
  std::optional<ShownEntries> shownEntries() const;
  // The index of the keyboard search of exactly the entries shownEntries() gave,
  // being built: the first search waits for it instead of building one, and any
  // change of the entries drops it (an index that failed, nullptr, is built anew).
  void takePrefixIndex(PendingPrefixIndex index) { pendingPrefixIndex_ = std::move(index); }

  // A mark of entry i that is not part of its text, shown beside it and read by a
  // screen reader as the entry's description; the empty text takes it away. It
  // stays with its entry where entries come and go before it, and goes with the
  // entries (a rebuild, clear). Tells the view only that entry (EntryMark).
  void setEntryMark(int32_t i, std::string_view description);
  // The same for many entries at once, telling the view once (EntryMarks).
  void setEntryMarks(const std::vector<std::pair<int32_t, bool>>& marked,
                     std::string_view description);
  std::string_view entryMark(int32_t i) const;
  bool hasEntryMarks() const { return !marks_.empty(); }

  // The user's pick of entry i.
  void userSelect(int32_t i) { setListIndex(i); }

 private:
  void entriesChanged();
  // Entry i reads otherwise: its indexes go, and the view is told only that entry.
  void entryTextChanged(int32_t i);
  // Entries from i on moved by one (step +1 or -1): the selection and the marks follow.
  void entriesMovedFrom(int32_t i, int step);
  // Holds every entry itself from here on (an edit inside the computed run).
  void holdAllEntries();
  // The folded text of entry i, for the folded index.
  db::FoldedIndex::KeyOf foldedEntry() const;

  db::StringList entries_;  // the entries before the computed run, or all of them
  std::unique_ptr<const EntrySource> source_;
  int32_t computedFirst_ = 0;  // the run is source_ entries computedFirst_ …
  int32_t computedCount_ = 0;  // … computedFirst_ + computedCount_ - 1
  db::StringList tail_;        // the entries after the computed run
  mutable std::string computed_;
  int32_t listIndex_ = -1;
  int32_t changedEntry_ = -1;
  EntryMarks marks_;
  mutable std::unique_ptr<db::FoldedIndex> foldedIndex_;  // built by the list itself
  std::shared_ptr<const db::FoldedIndex> sharedIndex_;    // given with shared entries
  mutable std::shared_ptr<const FoldedPrefixIndex> prefixIndex_;
  PendingPrefixIndex pendingPrefixIndex_;  // built elsewhere
};

class DropDownList : public ListBox {
 public:
  explicit DropDownList(std::string name) : ListBox(std::move(name), ControlKind::DropDownList) {}
};

}  // namespace ui
