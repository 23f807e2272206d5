/*
 * Goes through the records in batches, each cut into chunks that worker threads claim from a
 * shared counter. A worker writes its findings to the slot of the chunk it claimed, so the slots
 * need no lock. Once the workers are joined, the calling thread walks the slots in chunk order and
 * calls the callback, which keeps the records in order whichever worker finished first.
 */
#include "check/record_sweep.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "db/usable_processors.h"

namespace check {
namespace {

constexpr int32_t kChunkRecords = 8192;
constexpr int32_t kAhead = 8;

struct RecordFindings {
  int32_t record;
  std::vector<Finding> findings;
};

}  // namespace

void sweepRecords(const RecordLists& lists, const db::SkillTable& table, int32_t first,
                  const std::function<void(int32_t, std::vector<Finding>&)>& onRecord) {
  const int32_t last = table.recordCount();
  if (first > last) return;
  const unsigned threads = db::threadsFor(db::SplitWork::Check);
  // Two chunks for each thread: 4 threads take 8192 * 4 * 2 = 65536 records a batch. The 64-bit
  // type keeps the batch sums below from overflowing near the largest record number.
  const int64_t batchRecords = int64_t{kChunkRecords} * threads * 2;

  for (int64_t batchFirst = first; batchFirst <= last; batchFirst += batchRecords) {
    const int64_t batchLast = std::min<int64_t>(last, batchFirst + batchRecords - 1);
    // Rounds up: 8193 records give 8192 / 8192 + 1 = 2 chunks, the second with one record.
    const auto chunks = static_cast<size_t>((batchLast - batchFirst) / kChunkRecords + 1);
    std::vector<std::vector<RecordFindings>> results(chunks);
    std::atomic<size_t> nextChunk{0};
    std::exception_ptr failure;
    std::mutex failureMutex;

    auto work = [&] {
      try {
        std::vector<Finding> found;
        // The decoded items of the records looked at together, the buffers reused.
        std::array<std::string, kAhead> decoded;
        for (size_t chunk; (chunk = nextChunk++) < chunks;) {
          const int64_t from = batchFirst + static_cast<int64_t>(chunk) * kChunkRecords;
          const int64_t to = std::min<int64_t>(batchLast, from + kChunkRecords - 1);
          // A few records at a time: their lookups are started together.
          for (auto first = static_cast<int32_t>(from); first <= to; first += kAhead) {
            const int32_t count = static_cast<int32_t>(std::min<int64_t>(kAhead, to - first + 1));
            std::array<RecordFields, kAhead> fields;
            for (int32_t i = 0; i < count; ++i) {
              fields[i] =
                  table.fieldsDecodedInto(table.idAt(first + i), decoded[static_cast<size_t>(i)]);
              lists.prefetch(fields[i]);
            }
            for (int32_t i = 0; i < count; ++i) {
              checkRecord(lists, fields[i], found);
              if (found.empty()) continue;
              results[chunk].push_back({first + i, std::move(found)});
              // checkRecord appends, and a moved-from vector has no promised content, so it is
              // emptied before the next record.
              found.clear();
            }
          }
        }
      } catch (...) {
        // An exception that left a helper thread would end the program, so the first one is kept
        // for the calling thread.
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
        nextChunk = chunks;  // the others stop at their next chunk
      }
    };
    {
      // Leaving this block joins the helpers, so failure and results are read after the last
      // write. The calling thread works too: 4 wanted workers mean 3 helpers.
      std::vector<std::jthread> helpers;
      const unsigned wanted = std::min<unsigned>(threads, static_cast<unsigned>(chunks));
      for (unsigned t = 1; t < wanted; ++t) helpers.emplace_back(work);
      work();
    }
    if (failure) std::rethrow_exception(failure);
    for (auto& chunk : results)
      for (RecordFindings& r : chunk) onRecord(r.record, r.findings);
  }
}

}  // namespace check
