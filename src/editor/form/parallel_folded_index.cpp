#include "editor/form/parallel_folded_index.h"

#include <algorithm>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "db/usable_processors.h"
#include "editor/document/own_thread.h"

namespace editor {

namespace {
// Below this a thread costs more than it saves.
constexpr int32_t kEntriesPerPart = 8192;

db::FoldedIndex partOf(const db::StringList& entries, int32_t from, int32_t to) {
  db::FoldedIndex part;
  part.reserve(static_cast<size_t>(to - from));
  part.addEntries(from, to, db::foldedEntryOf(entries));
  return part;
}

}  // namespace

std::unique_ptr<db::FoldedIndex> foldedIndexInParts(const db::StringList& entries) {
  const int32_t count = entries.size();
  const auto parts =
      static_cast<int32_t>(db::partsFor(db::SplitWork::ListIndex, count, kEntriesPerPart));
  const int32_t partSize = (count + parts - 1) / parts;

  // The later parts on their own threads, the first one here, straight into the index.
  std::vector<std::future<db::FoldedIndex>> later;
  for (int32_t from = partSize; from < count; from += partSize)
    later.push_back(
        startOnOwnThread(partOf, std::cref(entries), from, std::min(count, from + partSize)));
  auto index = std::make_unique<db::FoldedIndex>();
  index->reserve(static_cast<size_t>(count));
  index->addEntries(0, std::min(count, partSize), db::foldedEntryOf(entries));
  // In entry order, a folding already in the index keeps its earlier entry: merge
  // adds only the keys the index lacks.
  for (auto& part : later) {
    db::FoldedIndex done = part.get();
    index->merge(done, db::foldedEntryOf(entries));
  }
  return index;
}

}  // namespace editor
