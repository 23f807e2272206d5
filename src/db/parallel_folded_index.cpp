#include "db/parallel_folded_index.h"

#include <algorithm>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "db/own_thread.h"
#include "db/usable_processors.h"

namespace db {

namespace {
// Below this a thread costs more than it saves.
constexpr int32_t kEntriesPerPart = 8192;

FoldedIndex partOf(const StringList& entries, int32_t from, int32_t to) {
  FoldedIndex part;
  part.reserve(static_cast<size_t>(to - from));
  part.addEntries(from, to, foldedEntryOf(entries));
  return part;
}

}  // namespace

std::unique_ptr<FoldedIndex> foldedIndexInParts(const StringList& entries) {
  const int32_t count = entries.size();
  const auto parts = static_cast<int32_t>(partsFor(SplitWork::ListIndex, count, kEntriesPerPart));
  const int32_t partSize = (count + parts - 1) / parts;

  // The later parts on their own threads, the first one here, straight into the index.
  std::vector<std::future<FoldedIndex>> later;
  for (int32_t from = partSize; from < count; from += partSize)
    later.push_back(
        startOnOwnThread(partOf, std::cref(entries), from, std::min(count, from + partSize)));
  auto index = std::make_unique<FoldedIndex>();
  index->reserve(static_cast<size_t>(count));
  index->addEntries(0, std::min(count, partSize), foldedEntryOf(entries));
  // In entry order, a folding already in the index keeps its earlier entry: merge
  // adds only the keys the index lacks.
  for (auto& part : later) {
    FoldedIndex done = part.get();
    index->merge(done, foldedEntryOf(entries));
  }
  return index;
}

}  // namespace db
