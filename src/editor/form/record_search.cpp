#include "editor/form/record_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <optional>
#include <string_view>
#include <thread>

#include "db/item_cutter.h"
#include "db/usable_processors.h"

#include "editor/document/own_thread.h"
#include "editor/form/page_navigation.h"

namespace editor {

namespace {

// Below this many pages one thread is quicker than starting others.
constexpr int32_t kPagesPerPart = 65536;

using Fields = std::array<std::string_view, db::kSkillFieldCount>;

// Where the record's first item stands in the table's text, if it reads from there.
std::optional<size_t> placeInText(const db::SkillTable& table, int32_t record) {
  if (table.heldWhole(table.idOf(record))) return std::nullopt;
  return static_cast<size_t>(table.textItems(record).front().data() - table.text().data());
}

// The offset of the first byte at or after from that is not ASCII, or the text's size.
size_t nextNonAscii(std::string_view text, size_t from) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  size_t at = from;
  for (uint64_t word = 0; at + 8 <= text.size(); at += 8) {
    std::memcpy(&word, text.data() + at, 8);
    if (word & kHighBits) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

// Calls onRecord(record, fields) for the records first … last in order. While the
// order is the text's (records only appended after it), records stand one after
// the other in the table's text, so each is cut where the one before it ended:
// finding a record's start on its own costs more than reading it. An updated
// record, and one beyond the text, reads from the table; so does every record once
// records were taken out or put back, since the text's order is no longer theirs.
template <class OnRecord>
void forEachRecord(const db::SkillTable& table, const std::vector<int32_t>& updated, int32_t first,
                   int32_t last, OnRecord&& onRecord) {
  if (table.order().runCount() > 1) {
    for (int32_t record = first; record <= last; ++record) onRecord(record, table.fields(record));
    return;
  }
  auto nextUpdated = std::lower_bound(updated.begin(), updated.end(), first);
  const std::string_view text = table.text();
  std::optional<size_t> pos;
  if (nextUpdated == updated.end() || *nextUpdated != first) pos = placeInText(table, first);
  // A text of code page 932 is read as it stands where a record is plain ASCII:
  // where the next byte that is not lies past the record's end.
  const bool decodes = table.textIsCodePage932();
  size_t nextOther = 0;
  for (int32_t record = first; record <= last; ++record) {
    const bool isUpdated = nextUpdated != updated.end() && *nextUpdated == record;
    if (isUpdated) ++nextUpdated;
    if (pos && *pos < text.size()) {
      Fields items;
      const size_t start = *pos;
      db::cutItems(text, *pos, db::kSkillFieldCount, items.data());
      if (decodes && nextOther < start) nextOther = nextNonAscii(text, start);
      if (!isUpdated && (!decodes || nextOther >= *pos)) {
        onRecord(record, items);
        continue;
      }
    } else {
      pos.reset();
    }
    onRecord(record, table.fields(record));
  }
}

std::vector<int32_t> matchingPagesIn(const RecordMatcher& matcher, const db::SkillTable& table,
                                     const std::vector<int32_t>& updated, int32_t first,
                                     int32_t last) {
  std::vector<int32_t> pages;
  forEachRecord(table, updated, recordOfPage(first), recordOfPage(last),
                [&](int32_t record, const Fields& fields) {
                  if (matcher.matches(fields)) pages.push_back(pageOfRecord(record));
                });
  return pages;
}

}  // namespace

std::vector<int32_t> matchingPages(const RecordMatcher& matcher, const db::SkillTable& table) {
  const int32_t last = pageOfRecord(table.recordCount());
  if (!matcher.searches() || last < kFirstPage) return {};
  const int64_t pages = int64_t{last} - kFirstPage + 1;
  const auto parts =
      static_cast<int32_t>(db::partsFor(db::SplitWork::Search, pages, kPagesPerPart));

  const std::vector<int32_t> updated = table.updatedRecords();
  // Part k covers the pages from bound(k) to bound(k + 1) - 1; the caller reads the first.
  auto bound = [&](int32_t k) { return static_cast<int32_t>(kFirstPage + pages * k / parts); };
  std::vector<std::future<std::vector<int32_t>>> others;
  for (int32_t k = 1; k < parts; ++k)
    others.push_back(startOnOwnThread(matchingPagesIn, std::cref(matcher), std::cref(table),
                                      std::cref(updated), bound(k), bound(k + 1) - 1));
  std::vector<int32_t> found = matchingPagesIn(matcher, table, updated, kFirstPage, bound(1) - 1);
  for (auto& part : others) {
    const std::vector<int32_t> more = part.get();
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

std::optional<SearchStep> stepFrom(const std::vector<int32_t>& pages, int32_t shownPage,
                                   SearchDirection direction) {
  if (pages.empty()) return std::nullopt;
  if (direction == SearchDirection::Next) {
    const auto after = std::upper_bound(pages.begin(), pages.end(), shownPage);
    const bool wrapped = after == pages.end();
    const auto at = wrapped ? pages.begin() : after;
    return SearchStep{*at, static_cast<int32_t>(at - pages.begin()) + 1, wrapped};
  }
  const auto before = std::lower_bound(pages.begin(), pages.end(), shownPage);
  const bool wrapped = before == pages.begin();
  const auto at = wrapped ? pages.end() - 1 : before - 1;
  return SearchStep{*at, static_cast<int32_t>(at - pages.begin()) + 1, wrapped};
}

}  // namespace editor
