#include "db/parallel_cut.h"

#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>

#include "db/content_hash.h"
#include "db/cp932.h"
#include "db/error_number.h"
#include "db/item_cutter.h"
#include "db/regular_file_reader.h"
#include "db/usable_processors.h"

namespace db {
namespace {

// Small pieces keep the buffers of all threads together below a few MiB.
constexpr size_t kPieceBytes = size_t{128} << 10;
// The bytes checked at a time.
constexpr size_t kCheckBytes = size_t{16} << 10;
// How far past a range's nominal end its line end is looked for.
constexpr size_t kLineEndSearchBytes = size_t{64} << 10;

struct Range {
  int64_t begin;
  int64_t end;
  size_t bytes() const { return static_cast<size_t>(end - begin); }
};

// Thrown inside a range's work: this file is not the plain case.
struct NotPlain {};

size_t readAt(int fd, char* buffer, size_t size, int64_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got =
        ::pread(fd, buffer + done, size - done, offset + static_cast<int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw NotPlain{};
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

// The ranges, each ending just after an LF (the last at the end of the file). A
// nominal end with no LF close behind it is dropped: its range runs on.
std::vector<Range> splitAfterLineEnds(int fd, int64_t size, size_t count) {
  std::vector<Range> ranges;
  std::string window(kLineEndSearchBytes, '\0');
  int64_t begin = 0;
  for (size_t k = 1; k < count; ++k) {
    const int64_t nominal = size * static_cast<int64_t>(k) / static_cast<int64_t>(count);
    if (nominal <= begin) continue;
    const size_t got = readAt(fd, window.data(), window.size(), nominal);
    const void* lineEnd = std::memchr(window.data(), '\n', got);
    if (lineEnd == nullptr) continue;
    const int64_t cut = nominal + (static_cast<const char*>(lineEnd) - window.data()) + 1;
    if (cut >= size) break;
    ranges.push_back({begin, cut});
    begin = cut;
  }
  ranges.push_back({begin, size});
  return ranges;
}

// The LF bytes among bytes.
size_t lineFeedsIn(std::string_view bytes) {
  size_t count = 0;
  size_t at = 0;
#ifdef __SSE2__
  // Each match adds one to its byte's counter; the counters are summed before
  // any of them can pass 255.
  const __m128i feed = _mm_set1_epi8('\n');
  while (bytes.size() - at >= 16) {
    __m128i counters = _mm_setzero_si128();
    for (int round = 0; round < 255 && bytes.size() - at >= 16; ++round, at += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, feed));
    }
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; at < bytes.size(); ++at) count += bytes[at] == '\n';
  return count;
}

// Checks bytes the strict way, for a piece with a character the table lacks; bad
// bytes throw (the one-pass reading names them). A lead byte at the end is left
// for the next piece: the bytes taken.
size_t checkStrictly(std::string_view bytes) {
  std::string decoded;
  cp932::Decoder decoder(decoded);
  decoder.append(bytes);
  return bytes.size() - (decoder.midCharacter() ? 1 : 0);
}

// How much of a range stands read in its place, for the hashing that follows the
// ranges in file order; a range that fails is given up, so that nothing waits on it.
class RangeProgress {
 public:
  void advanceTo(size_t bytes) {
    read_.store(bytes, std::memory_order_release);
    read_.notify_all();
  }
  void giveUp() { advanceTo(kGivenUp); }

  // Waits until more than seen bytes stand read: how many, or nothing once the range
  // was given up.
  std::optional<size_t> waitPast(size_t seen) const {
    size_t now = read_.load(std::memory_order_acquire);
    while (now == seen) {
      read_.wait(seen, std::memory_order_acquire);
      now = read_.load(std::memory_order_acquire);
    }
    if (now == kGivenUp) return std::nullopt;
    return now;
  }

 private:
  static constexpr size_t kGivenUp = std::numeric_limits<size_t>::max();
  std::atomic<size_t> read_ = 0;
};

// Reads the range straight into its place in whole, a piece at a time, checks
// each piece to be code page 932 against the table of characters, and cuts its
// records while the piece is still in the cache. A range holds
// at most one record for each line end and one more: one with more records than
// that is not the plain case.
void readCheckAndCutRange(int fd, const Range& range, int itemsPerRecord, char* whole,
                          RecordStarts& starts, RangeProgress& progress, ContentHash* hash) {
  const auto offset = static_cast<size_t>(range.begin);
  size_t lineEnds = 0;
  auto handOut = [&](size_t start) {
    if (starts.size() > lineEnds) throw NotPlain{};
    starts.add(static_cast<uint32_t>(offset + start));
  };
  RecordStartCutter<decltype(handOut)> cutter(whole + offset, itemsPerRecord, handOut);
  size_t checked = 0;  // the bytes of the range checked; a lead byte may wait behind
  size_t read = 0;
  while (read < range.bytes()) {
    if (read > 0) betweenPieces();
    const size_t wanted = std::min(kPieceBytes, range.bytes() - read);
    char* piece = whole + offset + read;
    if (readAt(fd, piece, wanted, range.begin + static_cast<int64_t>(read)) != wanted)
      throw NotPlain{};
    read += wanted;
    progress.advanceTo(read);
    if (hash != nullptr) hash->add(std::string_view(piece, wanted));
    lineEnds += lineFeedsIn(std::string_view(piece, wanted));
    // Checked a part at a time, so that a part the table refuses is checked again
    // the strict way at little cost.
    while (checked < read) {
      const size_t part = std::min(kCheckBytes, read - checked);
      const std::string_view bytes(whole + offset + checked, part);
      const std::optional<size_t> byTable = cp932::checkByTable(bytes);
      const size_t taken = byTable ? *byTable : checkStrictly(bytes);
      if (taken + 1 < part) throw NotPlain{};
      const bool waits = taken < part && checked + part == read;
      checked += taken;
      if (waits) break;  // a lead byte at the end waits for the next piece
    }
    cutter.grow(read);
  }
  if (checked != range.bytes()) throw NotPlain{};  // the range ends inside a character
  if (!cutter.finish(range.bytes())) throw NotPlain{};
}

// Runs work(i) for each i below count, on threads of their own where they can be
// had and on this thread otherwise. A range that is not the plain case sets
// notPlain; any other failure (memory) goes out once all have ended.
template <class Work>
void forEachRange(size_t count, std::atomic<bool>& notPlain, Work&& work) {
  std::vector<std::exception_ptr> failures(count);
  const auto guarded = [&](size_t i) {
    try {
      work(i);
    } catch (const NotPlain&) {
      notPlain = true;
    } catch (const FileError&) {
      notPlain = true;  // bad bytes, or a range ending inside a record
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(count);
  size_t started = 1;
  try {
    for (; started < count; ++started) threads.emplace_back(guarded, started);
  } catch (const std::system_error&) {
    for (size_t i = started; i < count; ++i) guarded(i);
  }
  guarded(0);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// Hashes the bytes of the ranges after the first in file order, each piece as soon
// as it stands in place; the first range's were hashed into hash as it read them,
// while they were still in the cache. Nothing when a range was given up.
std::optional<uint64_t> hashTheRest(ContentHash& hash, const char* whole,
                                    const std::vector<Range>& ranges,
                                    const std::vector<RangeProgress>& progress) {
  for (size_t i = 1; i < ranges.size(); ++i) {
    const Range& range = ranges[i];
    size_t hashed = 0;
    while (hashed < range.bytes()) {
      const std::optional<size_t> read = progress[i].waitPast(hashed);
      if (!read) return std::nullopt;
      hash.add(std::string_view(whole + range.begin + hashed, *read - hashed));
      hashed = *read;
    }
  }
  return hash.value();
}

}  // namespace

SplitPlan defaultSplitPlan() {
  return {threadsFor(SplitWork::Load), size_t{1} << 20};
}

std::optional<CutFile> cutFileInParallel(const std::filesystem::path& file, int itemsPerRecord,
                                         const SplitPlan& plan) {
  // Whatever keeps the file from being opened and read, the one-pass reading reports.
  std::optional<RegularFileReader> reader;
  try {
    reader.emplace(file);
  } catch (const FileError&) {
    return std::nullopt;
  }
  const int fd = reader->descriptor();
  const int64_t size = reader->sizeAtOpen();
  const size_t wanted = std::min<size_t>(
      plan.threads, static_cast<size_t>(size) / std::max<size_t>(plan.minimumRangeBytes, 1));
  if (wanted < 2) return std::nullopt;

  std::vector<Range> ranges;
  try {
    ranges = splitAfterLineEnds(fd, size, wanted);
  } catch (const NotPlain&) {
    return std::nullopt;
  }
  if (ranges.size() < 2) return std::nullopt;

  // Offsets are 32 bits: a larger file goes the one-pass way, which refuses it.
  if (static_cast<uint64_t>(size) >= std::numeric_limits<uint32_t>::max()) {
    reader->checkUnchanged();  // 1004 when the file changed meanwhile
    return std::nullopt;
  }
  const std::shared_ptr<char> bytes = SharedText::storage(static_cast<size_t>(size));
  std::atomic<bool> notPlain = false;
  CutFile cut;
  std::vector<RecordStarts> starts(ranges.size());
  std::vector<RangeProgress> progress(ranges.size());
  std::optional<uint64_t> hash;
  // The first range's thread hashes the file in order: its own range as it reads
  // it, then the others as they come in, which by then mostly stand read.
  forEachRange(ranges.size(), notPlain, [&](size_t i) {
    ContentHash inOrder;
    try {
      readCheckAndCutRange(fd, ranges[i], itemsPerRecord, bytes.get(), starts[i], progress[i],
                           i == 0 ? &inOrder : nullptr);
    } catch (...) {
      progress[i].giveUp();
      throw;
    }
    if (i == 0) hash = hashTheRest(inOrder, bytes.get(), ranges, progress);
  });
  if (notPlain || !hash) {
    reader->checkUnchanged();  // 1004 when the file changed meanwhile
    return std::nullopt;
  }
  cut.identity = reader->finishReadElsewhere(size, *hash);  // 1004 too
  cut.bytes = SharedText(bytes, static_cast<size_t>(size));

  size_t records = 0;
  for (const RecordStarts& part : starts) records += part.size();
  if (records > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
  cut.recordStarts.reserve(records);
  for (RecordStarts& part : starts) {
    cut.recordStarts.append(part);
    part.clear();  // each part goes as soon as it is in
  }
  return cut;
}

}  // namespace db
