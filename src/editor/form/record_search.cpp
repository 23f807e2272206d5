/*
 * Collects the pages whose records a matcher accepts and steps through that list from the shown
 * page. matchingPages cuts the page range into parts, reads the first on the calling thread and
 * the others on their own threads, then joins the results in page order. stepFrom does binary
 * searches on the list, so it depends on that order.
 */
#include "editor/form/record_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <string_view>
#include <thread>

#include "db/usable_processors.h"

#include "db/own_thread.h"
#include "editor/form/page_navigation.h"

namespace editor {

namespace {

// Below this many pages one thread is quicker than starting others.
constexpr int32_t kPagesPerPart = 65536;

using Fields = std::array<std::string_view, db::kSkillFieldCount>;

std::vector<int32_t> matchingPagesIn(const RecordMatcher& matcher, const db::SkillTable& table,
                                     int32_t first, int32_t last) {
  std::vector<int32_t> pages;
  table.forEachRecordFields(rules::recordOfPage(first), rules::recordOfPage(last),
                            [&](int32_t record, const Fields& fields) {
                              if (matcher.matches(fields))
                                pages.push_back(rules::pageOfRecord(record));
                            });
  return pages;
}

}  // namespace

std::vector<int32_t> matchingPages(const RecordMatcher& matcher, const db::SkillTable& table) {
  const int32_t last = rules::pageOfRecord(table.recordCount());
  // A table with only its header record has last = 0 and so no page to search.
  if (!matcher.searches() || last < rules::kFirstPage) return {};
  const int64_t pages = int64_t{last} - rules::kFirstPage + 1;
  const auto parts =
      static_cast<int32_t>(db::partsFor(db::SplitWork::Search, pages, kPagesPerPart));

  // Part k covers the pages from bound(k) to bound(k + 1) - 1; the caller reads the first.
  auto bound = [&](int32_t k) {
    // pages is 64 bits wide so that the product cannot overflow. A million pages in 3 parts start
    // at 1, 333334 and 666667, and bound(3) is 1000001, one past the last page.
    return static_cast<int32_t>(rules::kFirstPage + pages * k / parts);
  };
  std::vector<std::future<std::vector<int32_t>>> others;
  for (int32_t k = 1; k < parts; ++k)
    others.push_back(db::startOnOwnThread(matchingPagesIn, std::cref(matcher), std::cref(table),
                                          bound(k), bound(k + 1) - 1));
  std::vector<int32_t> found = matchingPagesIn(matcher, table, rules::kFirstPage, bound(1) - 1);
  // Appending in part order keeps the pages ascending, and get also holds the caller here while
  // the threads still use matcher and table.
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
    // upper_bound here and lower_bound below both pass over the shown page itself. With pages 3,
    // 7, 12 and page 7 shown, Next gives 12 with ordinal 3 and Previous gives 3 with ordinal 1;
    // Next from 12 wraps to 3.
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
