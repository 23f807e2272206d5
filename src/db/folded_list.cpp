/*
 * Builds a case-folded index over a list of strings and answers exact searches by folding the
 * sought text the same way.
 */
#include "db/folded_list.h"

#include "db/case_fold.h"

namespace db {

FoldedIndex::KeyOf foldedEntryOf(const StringList& entries) {
  return [&entries](int32_t i) { return foldCase(entries.at(i)); };
}

std::unique_ptr<FoldedIndex> foldedIndexOf(const StringList& entries) {
  auto index = std::make_unique<FoldedIndex>();
  index->reserve(static_cast<size_t>(entries.size()));
  index->addEntries(0, entries.size(), foldedEntryOf(entries));
  return index;
}

// entries_ is declared before index_, so it is already set when the fallback index is built from
// it.
FoldedList::FoldedList(StringList entries, std::unique_ptr<FoldedIndex> index)
    : entries_(std::make_shared<const StringList>(std::move(entries))),
      index_(index ? std::move(index) : foldedIndexOf(*entries_)) {}

int32_t FoldedList::findExact(std::string_view text) const {
  return index_->find(foldCase(text), foldedEntryOf(*entries_));
}

}  // namespace db
