// The places the check gives in the loaded text are the same whether the load holds
// the file's code page 932 bytes (a large file) or their decoding: lines, and
// columns counted in the file's bytes, for every item and for the lines of the
// wrong shape.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "check/structure_findings.h"
#include "check/text_lines.h"
#include "db/cp932.h"
#include "db/item_cutter.h"
#include "db/skill_record.h"

namespace {

// Full-width and half-width characters before items, a record over two lines, a
// line of too few items, and a lone LF.
const char* const kTexts[] = {
    "h1,h2,h3,h4,h5,h6,h7,h8,h9,h10\r\n"
    "青いモチモチ,IDLE_ST,28,5,1000,0,5000,0,IF_HP,毒\r\n"
    "ｶﾀｶﾅ,ﾓﾁﾓﾁ,28,5,1000\r\n"
    "毒～①,5000,0,IF_HP,緑\n"
    "BLUE_MOCHI,IDLE_ST,28,5,1000,0,5000,0,IF_HP,50\r\n",
    "a,b,c,d,e,f,g,h,i,j\r\n緑のモチモチ,ｽ,,,,,,,,呪い\r\n",
};

using Place = std::tuple<int64_t, int64_t>;

// Each item's line and column, found from its record's start as the check does.
std::vector<Place> itemPlaces(std::string_view text, bool codePage932) {
  std::vector<Place> places;
  int64_t line = 1;
  size_t lineCounted = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    for (; lineCounted < start; ++lineCounted) line += text[lineCounted] == '\n';
    std::string_view items[db::kSkillFieldCount];
    db::cutItems(text, pos, db::kSkillFieldCount, items);
    for (std::string_view item : items) {
      const auto at = static_cast<size_t>(item.data() - text.data());
      const check::TextPlace place = check::placeInText(text, codePage932, start, line, at);
      places.emplace_back(place.line, place.column);
    }
  }
  return places;
}

std::vector<std::tuple<int, int64_t, int64_t>> shapes(std::string_view text, bool codePage932) {
  std::vector<std::tuple<int, int64_t, int64_t>> found;
  check::scanStructure(text, codePage932, "skill_npc_db.txt", db::kSkillFieldCount,
                       [&](const check::Finding& f) {
                         found.emplace_back(static_cast<int>(f.kind), f.line, f.column);
                       });
  return found;
}

TEST(TextPlaces, AreTheSameInTheFilesBytesAndInTheirDecoding) {
  ASSERT_FALSE(shapes(kTexts[0], false).empty()) << "the first text has lines of the wrong shape";
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    const std::string bytes = db::cp932::encode(text);
    ASSERT_NE(bytes.size(), std::string_view(text).size());  // the two differ in length
    EXPECT_EQ(itemPlaces(bytes, true), itemPlaces(text, false));
    EXPECT_EQ(shapes(bytes, true), shapes(text, false));
  }
}

}  // namespace
