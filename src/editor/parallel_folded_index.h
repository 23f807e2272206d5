#pragma once
// The folded index of a list's entries (ui::foldedIndexOf), built in parts on a
// few threads: folding and storing fifty thousand link keys is a sixth of reading
// the monster table, and the window waits for that table.
#include <memory>

#include "ui/list_box.h"
#include "ui/string_list.h"

namespace editor {

// The same index as ui::foldedIndexOf(entries): each folded entry maps to the
// first entry of that folding.
std::unique_ptr<ui::FoldedIndex> foldedIndexInParts(const ui::StringList& entries);

}  // namespace editor
