#pragma once
// The folded index of a list's entries (foldedIndexOf), built in parts on a
// few threads: folding and storing fifty thousand link keys is a sixth of reading
// the monster table, and the window waits for that table.
#include <memory>

#include "db/folded_list.h"
#include "db/string_list.h"

namespace db {

// The same index as db::foldedIndexOf(entries): each folded entry maps to the
// first entry of that folding.
std::unique_ptr<db::FoldedIndex> foldedIndexInParts(const db::StringList& entries);

}  // namespace db
