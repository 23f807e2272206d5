#pragma once
// A list of texts with the folded index of its entries: the exact search of a list
// box (the first entry equal to a text, letter case ignored) on plain data. Read only
// once made, so that the editor's lists can show the same entries and index without a
// copy, and the check can search them on several threads at once.
#include <cstdint>
#include <memory>
#include <string_view>

#include "db/folded_index.h"
#include "db/string_list.h"

namespace db {

// The folded text of each of entries, for an index of them; entries must outlive it.
FoldedIndex::KeyOf foldedEntryOf(const StringList& entries);
// The index of entries, built from them alone, so that it may be built on another
// thread before the entries are handed to a list.
std::unique_ptr<FoldedIndex> foldedIndexOf(const StringList& entries);

class FoldedList {
 public:
  FoldedList() : FoldedList(StringList()) {}
  // index must be the index of entries (foldedIndexOf, or one built in parts); it is
  // built here when none is given.
  explicit FoldedList(StringList entries, std::unique_ptr<FoldedIndex> index = nullptr);

  int32_t count() const { return entries_->size(); }
  // Entry i, or the empty text for -1 and any index outside the list.
  std::string_view entry(int32_t i) const { return entries_->atOrEmpty(i); }
  // The first entry equal to text with letter case ignored, or -1.
  int32_t findExact(std::string_view text) const;

  const std::shared_ptr<const StringList>& entries() const { return entries_; }
  const std::shared_ptr<const FoldedIndex>& index() const { return index_; }

 private:
  std::shared_ptr<const StringList> entries_;
  std::shared_ptr<const FoldedIndex> index_;
};

}  // namespace db
