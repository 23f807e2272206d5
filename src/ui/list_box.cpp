#include "ui/list_box.h"

#include "db/case_fold.h"

namespace ui {
namespace {

// A list kept elsewhere (a column of a reference table), read in place.
class SharedEntries : public EntrySource {
 public:
  explicit SharedEntries(std::shared_ptr<const db::StringList> entries)
      : entries_(std::move(entries)) {}
  int32_t count() const override { return entries_->size(); }
  void text(int32_t i, std::string& out) const override { out.assign(entries_->at(i)); }
  std::string_view entry(int32_t i, std::string&) const override { return entries_->at(i); }
  std::shared_ptr<const db::StringList> sharedEntries() const override { return entries_; }

 private:
  std::shared_ptr<const db::StringList> entries_;
};

std::unique_ptr<db::FoldedIndex> buildFoldedIndex(int32_t count,
                                                  const db::FoldedIndex::KeyOf& keyOf) {
  auto index = std::make_unique<db::FoldedIndex>();
  index->reserve(static_cast<size_t>(count));
  index->addEntries(0, count, keyOf);
  return index;
}

}  // namespace

ShownEntries::ShownEntries(db::StringList head, std::shared_ptr<const db::StringList> column,
                           int32_t first, int32_t count, db::StringList tail)
    : head_(std::move(head)),
      column_(std::move(column)),
      first_(first),
      count_(column_ ? count : 0),
      tail_(std::move(tail)) {}

std::string_view ShownEntries::at(int32_t i) const {
  if (i < head_.size()) return head_.at(i);
  i -= head_.size();
  if (i < count_) return column_->at(first_ + i);
  return tail_.at(i - count_);
}

std::optional<ShownEntries> ListBox::shownEntries() const {
  std::shared_ptr<const db::StringList> column = source_ ? source_->sharedEntries() : nullptr;
  if (source_ && !column) return std::nullopt;
  return ShownEntries(entries_, std::move(column), computedFirst_, computedCount_, tail_);
}

std::string_view ListBox::entry(int32_t i) const {
  if (i < 0) return {};
  if (i < entries_.size()) return entries_.at(i);
  i -= entries_.size();
  if (i < computedCount_) {
    // With 2 stored entries and computedFirst_ 1, entry 4 is the source's entry 3. The source may
    // build its text in computed_, so a view from here may not outlast the next call.
    return source_->entry(computedFirst_ + i, computed_);
  }
  i -= computedCount_;
  if (i < tail_.size()) return tail_.at(i);
  return {};
}

void ListBox::entriesChanged() {
  foldedIndex_.reset();
  sharedIndex_.reset();
  prefixIndex_.reset();
  pendingPrefixIndex_ = {};
  notifyView(Property::Entries);
}

void ListBox::holdAllEntries() {
  if (!source_) return;
  db::StringList all;
  const int32_t n = count();
  // Reads through entry(), so the old runs must stay in place until the copy is complete. Entry
  // numbers do not change, so selection and marks stay right.
  for (int32_t i = 0; i < n; ++i) all.append(entry(i));
  entries_ = std::move(all);
  source_.reset();
  computedFirst_ = computedCount_ = 0;
  tail_.clear();
}

void ListBox::addItem(std::string_view text) {
  if (source_)
    tail_.append(text);
  else
    entries_.append(text);
  // A shared index is never changed: the list builds its own on the next search.
  sharedIndex_.reset();
  if (foldedIndex_) foldedIndex_->add(db::foldCase(text), count() - 1, foldedEntry());
  prefixIndex_.reset();
  pendingPrefixIndex_ = {};
  notifyView(Property::Entries);
}

void ListBox::insertItem(int32_t i, std::string_view text) {
  if (i < 0 || i > count()) return;
  // With 2 stored and 5 computed entries, 0 to 2 go to entries_, 7 and above to tail_, and 3 to 6
  // force a copy. Without a source the first case takes every position, so tail_ stays empty.
  const int32_t afterRun = entries_.size() + computedCount_;
  if (i <= entries_.size())
    entries_.insert(i, text);
  else if (i >= afterRun)
    tail_.insert(i - afterRun, text);
  else {
    holdAllEntries();
    entries_.insert(i, text);
  }
  entriesMovedFrom(i, +1);
  entriesChanged();
}

void ListBox::removeItem(int32_t i) {
  if (i < 0 || i >= count()) return;
  const int32_t runStart = entries_.size();
  const int32_t afterRun = runStart + computedCount_;
  if (i < runStart) {
    entries_.erase(i);
  } else if (i >= afterRun) {
    tail_.erase(i - afterRun);
  } else if (i == runStart) {
    ++computedFirst_;
    --computedCount_;
  } else if (i == afterRun - 1) {
    --computedCount_;
  } else {
    holdAllEntries();
    entries_.erase(i);
  }
  if (listIndex_ == i) listIndex_ = -1;
  marks_.removed(i);
  entriesMovedFrom(i + 1, -1);
  entriesChanged();
}

void ListBox::entriesMovedFrom(int32_t i, int step) {
  if (listIndex_ >= i) listIndex_ += step;
  // A removal took its entry's mark out already.
  if (step > 0) marks_.inserted(i);
}

bool ListBox::computedEntryRemoved(int32_t i) {
  const int32_t runStart = entries_.size();
  if (!source_ || i < runStart || i >= runStart + computedCount_) return false;
  --computedCount_;
  if (listIndex_ == i) listIndex_ = -1;
  marks_.removed(i);
  entriesMovedFrom(i + 1, -1);
  foldedIndex_.reset();
  sharedIndex_.reset();
  prefixIndex_.reset();
  pendingPrefixIndex_ = {};
  changedEntry_ = i;
  notifyView(Property::EntryRemoved);
  return true;
}

bool ListBox::computedEntryInserted(int32_t i) {
  const int32_t runStart = entries_.size();
  // At the run's end too, where nothing follows it.
  if (!source_ || i < runStart || i > runStart + computedCount_ ||
      (i == runStart + computedCount_ && tail_.size() > 0))
    return false;
  ++computedCount_;
  entriesMovedFrom(i, +1);
  foldedIndex_.reset();
  sharedIndex_.reset();
  prefixIndex_.reset();
  pendingPrefixIndex_ = {};
  changedEntry_ = i;
  notifyView(Property::EntryInserted);
  return true;
}

void ListBox::setEntryMark(int32_t i, std::string_view description) {
  if (i < 0 || i >= count() || !marks_.set(i, description)) return;
  changedEntry_ = i;
  notifyView(Property::EntryMark);
}

void ListBox::setEntryMarks(const std::vector<std::pair<int32_t, bool>>& marked,
                            std::string_view description) {
  bool changed = false;
  for (const auto& [i, mark] : marked) {
    if (i < 0 || i >= count()) continue;
    changed |= marks_.set(i, mark ? description : std::string_view{});
  }
  if (changed) notifyView(Property::EntryMarks);
}

std::string_view ListBox::entryMark(int32_t i) const {
  return marks_.at(i);
}

void ListBox::clear() {
  marks_.clear();
  entries_.clear();
  source_.reset();
  computedFirst_ = computedCount_ = 0;
  tail_.clear();
  listIndex_ = -1;
  entriesChanged();
}

void ListBox::assignEntries(db::StringList entries, std::unique_ptr<db::FoldedIndex> index) {
  assignEntries(std::move(entries));
  // Set after the call above, because entriesChanged drops the indexes. The index has to belong to
  // these very entries; a null one is built on the next exact search.
  foldedIndex_ = std::move(index);
}

void ListBox::assignEntries(db::StringList entries) {
  marks_.clear();
  source_.reset();
  computedFirst_ = computedCount_ = 0;
  tail_.clear();
  entries_ = std::move(entries);
  listIndex_ = -1;
  entriesChanged();
}

void ListBox::assignComputedEntries(std::unique_ptr<const EntrySource> source) {
  marks_.clear();
  entries_.clear();
  tail_.clear();
  computedFirst_ = 0;
  // Counted before the pointer is moved from; a null source gives an empty list.
  computedCount_ = source ? source->count() : 0;
  source_ = std::move(source);
  listIndex_ = -1;
  entriesChanged();
}

void ListBox::assignSharedEntries(std::shared_ptr<const db::StringList> entries,
                                  std::shared_ptr<const db::FoldedIndex> index) {
  assignComputedEntries(std::make_unique<SharedEntries>(std::move(entries)));
  sharedIndex_ = std::move(index);
}

bool ListBox::computedEntriesAppended() {
  if (!source_ || tail_.size() > 0) return false;
  const int32_t grown = source_->count() - computedFirst_;
  if (grown <= computedCount_) return true;
  computedCount_ = grown;
  foldedIndex_.reset();
  sharedIndex_.reset();
  prefixIndex_.reset();
  pendingPrefixIndex_ = {};
  notifyView(Property::EntriesAppended);
  return true;
}

// Changes one text in place and reports just that entry if it is in entries_; for later entries
// setEntry reports the whole list as changed. Selection and marks stay.
void ListBox::replaceEntry(int32_t i, std::string_view text) {
  if (i < 0 || i >= count()) return;
  if (i >= entries_.size()) {
    setEntry(i, text);  // inside the computed run or after it
    return;
  }
  entries_.set(i, text);
  entryTextChanged(i);
}

void ListBox::computedEntryChanged(int32_t i) {
  if (i < entries_.size() || i >= entries_.size() + computedCount_) return;
  entryTextChanged(i);
}

void ListBox::entryTextChanged(int32_t i) {
  foldedIndex_.reset();
  sharedIndex_.reset();
  prefixIndex_.reset();
  pendingPrefixIndex_ = {};
  changedEntry_ = i;
  notifyView(Property::EntryText);
}

void ListBox::setEntry(int32_t i, std::string_view text) {
  // The number just past the end appends.
  if (i == count()) {
    addItem(text);
    return;
  }
  if (i < 0 || i > count()) return;
  const int32_t afterRun = entries_.size() + computedCount_;
  if (i < entries_.size()) {
    entries_.set(i, text);
  } else if (i >= afterRun) {
    tail_.set(i - afterRun, text);
  } else {
    holdAllEntries();
    entries_.set(i, text);
  }
  entriesChanged();
}

void ListBox::setListIndex(int32_t i) {
  // Any number outside the list clears the selection. Click is raised only on a change, after the
  // view is told, so its handlers find the new index in place.
  if (i < -1 || i >= count()) i = -1;
  if (i == listIndex_) return;
  listIndex_ = i;
  notifyView(Property::Selection);
  Click.raise();
}

db::FoldedIndex::KeyOf ListBox::foldedEntry() const {
  // Captures this and reads the entries as they are when called, so it must not outlive the list.
  return [this](int32_t i) { return db::foldCase(entry(i)); };
}

int32_t ListBox::findExact(std::string_view text) const {
  // A shared index goes first; the list's own is built only without one and then kept until the
  // entries change.
  const db::FoldedIndex* index = sharedIndex_.get();
  if (!index) {
    if (!foldedIndex_) foldedIndex_ = buildFoldedIndex(count(), foldedEntry());
    index = foldedIndex_.get();
  }
  return index->find(db::foldCase(text), foldedEntry());
}

int32_t ListBox::findPrefix(std::string_view prefix, int32_t from, bool wrap) const {
  if (!prefixIndex_ && pendingPrefixIndex_.valid()) prefixIndex_ = pendingPrefixIndex_.get();
  if (!prefixIndex_)
    prefixIndex_ =
        std::make_shared<FoldedPrefixIndex>(count(), [this](int32_t i) { return entry(i); });
  return prefixIndex_->find(prefix, from, wrap);
}

}  // namespace ui
