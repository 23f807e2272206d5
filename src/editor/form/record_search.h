#pragma once
// Finding records: every page whose record a matcher accepts, and from the shown
// page the next or the previous of them, going round at the ends.
//
// A search reads every record, so a large table is cut into parts that several
// threads read at once (the table is only read meanwhile; the caller waits): at a
// million records the window answers again within a few tens of milliseconds.
#include <cstdint>
#include <optional>
#include <vector>

#include "db/skill_table.h"
#include "editor/form/record_matcher.h"

namespace editor {

// The pages (1 … recordCount - 1) whose records match, ascending.
std::vector<int32_t> matchingPages(const RecordMatcher& matcher, const db::SkillTable& table);

enum class SearchDirection { Next, Previous };

struct SearchStep {
  int32_t page;     // the page to show
  int32_t ordinal;  // its place among the matching pages, from 1
  bool wrapped;     // the search went past the last page to the first, or back
};

// From shownPage, the next (or previous) of pages (ascending); after the last it
// goes on from the first, before the first from the last. Nothing for no pages.
std::optional<SearchStep> stepFrom(const std::vector<int32_t>& pages, int32_t shownPage,
                                   SearchDirection direction);

}  // namespace editor
