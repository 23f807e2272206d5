// Record starts kept as gaps give back every start as it was added: found one at a
// time, walked with a cursor, and joined from parts as the load over several
// threads joins them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "db/record_starts.h"

namespace {

db::RecordStarts startsOf(const std::vector<uint32_t>& starts) {
  db::RecordStarts kept;
  for (uint32_t start : starts) kept.add(start);
  return kept;
}

void expectSame(const db::RecordStarts& kept, const std::vector<uint32_t>& starts) {
  ASSERT_EQ(kept.size(), starts.size());
  EXPECT_EQ(kept.all(), starts);
  for (size_t i = 0; i < starts.size(); ++i) ASSERT_EQ(kept.at(i), starts[i]) << "start " << i;
  // A cursor from every place in the first blocks, and from one near the end.
  for (size_t from :
       {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, starts.size() - 1}) {
    if (from >= starts.size()) continue;
    db::RecordStarts::Cursor at(kept, from);
    for (size_t i = from;; at.next(), ++i) {
      ASSERT_EQ(at.index(), i);
      ASSERT_EQ(at.start(), starts[i]) << "cursor from " << from << " at " << i;
      if (i + 1 == starts.size()) break;
    }
  }
}

// Starts with the given gaps after a first one.
std::vector<uint32_t> withGaps(uint32_t first, const std::vector<uint32_t>& gaps, size_t count) {
  std::vector<uint32_t> starts{first};
  for (size_t i = 1; i < count; ++i) starts.push_back(starts.back() + gaps[i % gaps.size()]);
  return starts;
}

struct Case {
  const char* name;
  std::vector<uint32_t> starts;
};

std::vector<Case> cases() {
  std::mt19937 random(7);
  std::vector<uint32_t> mixed{0};
  for (int i = 0; i < 5000; ++i) {
    // Mostly short records, now and then an empty one, one of 255 or 256 bytes,
    // or a long comment.
    const uint32_t pick = random() % 100;
    const uint32_t gap = pick < 85   ? 1 + random() % 120
                         : pick < 90 ? 0
                         : pick < 95 ? 255 + random() % 2
                                     : 256 + random() % 70000;
    mixed.push_back(mixed.back() + gap);
  }
  return {
      {"One", {42}},
      {"ShortRecordsOverSeveralBlocks", withGaps(3, {60, 61, 1, 255}, 300)},
      {"GapsThatDoNotFitAByte", withGaps(0, {256, 0, 70000, 1}, 200)},
      {"EveryGapWideInALongTable", withGaps(10, {1000}, 1000)},
      {"ExactlyOneBlockAndOneMore", withGaps(0, {59}, 65)},
      {"StartsNearTheTopOfThirtyTwoBits", withGaps(UINT32_MAX - 40000, {300, 5}, 200)},
      {"Mixed", mixed},
  };
}

class RecordStartsCase : public testing::TestWithParam<Case> {};

TEST_P(RecordStartsCase, GivesBackEveryStart) {
  expectSame(startsOf(GetParam().starts), GetParam().starts);
}

TEST_P(RecordStartsCase, PartsJoinedGiveWhatOneSequenceGives) {
  const std::vector<uint32_t>& starts = GetParam().starts;
  // Cut into parts at places that fall inside, at and beside the block ends.
  for (size_t partSize : {size_t{1}, size_t{7}, size_t{63}, size_t{64}, size_t{100}}) {
    SCOPED_TRACE("parts of " + std::to_string(partSize));
    db::RecordStarts joined;
    for (size_t from = 0; from < starts.size(); from += partSize) {
      db::RecordStarts part;
      for (size_t i = from; i < std::min(starts.size(), from + partSize); ++i) part.add(starts[i]);
      joined.append(part);
    }
    expectSame(joined, starts);
    EXPECT_TRUE(joined == startsOf(starts));
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, RecordStartsCase, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordStarts, RefusesAStartBelowTheLastAndAnIndexPastTheEnd) {
  db::RecordStarts kept = startsOf({10, 20});
  EXPECT_THROW(kept.add(19), std::invalid_argument);
  db::RecordStarts later = startsOf({5});
  EXPECT_THROW(kept.append(later), std::invalid_argument);
  EXPECT_EQ(kept.all(), (std::vector<uint32_t>{10, 20}));
  EXPECT_THROW(kept.at(2), std::out_of_range);
  kept.clear();
  EXPECT_TRUE(kept.empty());
  EXPECT_TRUE(kept.all().empty());
}

}  // namespace
