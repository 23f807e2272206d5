// The folded index built in parts on several threads is the index built in one
// pass: every folding maps to its first entry, wherever the parts are cut.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/parallel_folded_index.h"
#include "named_cases.h"

namespace {

using testsupport::PrintTo;

struct Entries {
  const char* name;
  std::function<db::StringList()> make;
};

class FoldedIndexInParts : public testing::TestWithParam<Entries> {};

TEST_P(FoldedIndexInParts, IsTheIndexOfOnePass) {
  const db::StringList entries = GetParam().make();
  const auto inParts = db::foldedIndexInParts(entries);
  ASSERT_NE(inParts, nullptr);
  EXPECT_TRUE(
      db::FoldedIndex::same(*inParts, *db::foldedIndexOf(entries), db::foldedEntryOf(entries)));
}

db::StringList listOf(std::initializer_list<const char*> texts) {
  db::StringList list;
  for (const char* text : texts) list.append(text);
  return list;
}

// Keys that come back, in another letter case, in every later stretch of the
// list, so that each part holds foldings an earlier part already has.
db::StringList repeatingKeys(int32_t count, int32_t distinct) {
  db::StringList list;
  for (int32_t i = 0; i < count; ++i) {
    std::string key = "Mob_" + std::to_string(i % distinct);
    if ((i / distinct) % 2 == 1)
      for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    list.append(key);
  }
  // Full-width letters fold as well: the first of them is the one to find.
  list.append("ＭＯＣＨＩ");
  list.append("ｓｌｉｍｅ");
  list.append("Mob_0");
  return list;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FoldedIndexInParts,
    testing::Values(Entries{"Empty", [] { return db::StringList(); }},
                    Entries{"FewInOnePart",
                            [] {
                              return listOf({"Blue_mochi", "BLUE_MOCHI", "red_mochi", ""});
                            }},
                    Entries{"RepeatsAcrossParts", [] { return repeatingKeys(50000, 9001); }},
                    Entries{"EveryEntryDistinct", [] { return repeatingKeys(40000, 40000); }},
                    Entries{"OneKeyThroughout", [] { return repeatingKeys(30000, 1); }}),
    testsupport::caseName);

}  // namespace
