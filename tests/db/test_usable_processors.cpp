// The threads of a load come from the processors the process may use: its affinity
// set, brought down by the CPU quota of its cgroup or of any cgroup above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "db/usable_processors.h"
#include "named_cases.h"

namespace {

// Checks how a count of processors is derived from cgroup quota texts and an affinity set. The
// first table feeds single "quota period" texts to processorsOfQuota, where no value means no
// limit. The second combines such texts with a hand-made set, and expects the smallest limit but
// at least 1. The last test asks about the running process itself, whose quotas are unknown, so it
// can only check bounds.
struct QuotaCase {
  const char* name;
  std::string cpuMax;
  std::optional<unsigned> processors;
};
using testsupport::PrintTo;

class ProcessorsOfQuota : public testing::TestWithParam<QuotaCase> {};

TEST_P(ProcessorsOfQuota, RoundsTheQuotaUpToWholeProcessors) {
  EXPECT_EQ(db::processorsOfQuota(GetParam().cpuMax), GetParam().processors);
}

// The quota is divided by the period and rounded up: 150000 / 100000 is 1.5 and gives 2, 10000 /
// 100000 is 0.1 and gives 1. A zero, a negative number or text after the period makes the whole
// line count as no limit, not as a limit of 0.
INSTANTIATE_TEST_SUITE_P(CpuMax, ProcessorsOfQuota,
                         testing::Values(QuotaCase{"NoQuota", "max 100000", std::nullopt},
                                         QuotaCase{"TwoWhole", "200000 100000", 2u},
                                         QuotaCase{"OneAndAHalfIsTwo", "150000 100000", 2u},
                                         QuotaCase{"ATenthIsOne", "10000 100000", 1u},
                                         QuotaCase{"OtherPeriod", "50000 10000", 5u},
                                         QuotaCase{"MaxAlone", "max", std::nullopt},
                                         QuotaCase{"Empty", "", std::nullopt},
                                         QuotaCase{"ZeroQuota", "0 100000", std::nullopt},
                                         QuotaCase{"ZeroPeriod", "100000 0", std::nullopt},
                                         QuotaCase{"NotANumber", "lots 100000", std::nullopt},
                                         QuotaCase{"TrailingText", "200000 100000x", std::nullopt},
                                         QuotaCase{"Negative", "-200000 100000", std::nullopt}),
                         testsupport::caseName);

struct ProcessCase {
  const char* name;
  std::vector<int> affinity;  // the processors of the set
  // One text for each cgroup, the process's own first and then those above it; empty when no quota
  // was found.
  std::vector<std::string> cpuMax;
  unsigned usable;
};

class UsableProcessors : public testing::TestWithParam<ProcessCase> {};

TEST_P(UsableProcessors, TheSmallerOfAffinityAndEveryQuota) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : GetParam().affinity) CPU_SET(cpu, &set);
  EXPECT_EQ(db::usableProcessors(set, GetParam().cpuMax), GetParam().usable);
}

// The set is counted by its members, not by its highest number: {3, 9} gives 2. With 8 processors
// and quotas of "max" and 300000 / 100000 the result is min(8, 3) = 3. An unreadable text leaves
// the affinity as the only limit, and an empty set still gives 1.
INSTANTIATE_TEST_SUITE_P(
    AffinityAndQuotas, UsableProcessors,
    testing::Values(
        ProcessCase{"AllOfEight", {0, 1, 2, 3, 4, 5, 6, 7}, {}, 8},
        ProcessCase{"TasksetOfTwo", {0, 1}, {}, 2}, ProcessCase{"TasksetOfTwoApart", {3, 9}, {}, 2},
        ProcessCase{"OneProcessor", {5}, {}, 1}, ProcessCase{"EmptySetIsOne", {}, {}, 1},
        ProcessCase{"QuotaBelowAffinity", {0, 1, 2, 3, 4, 5, 6, 7}, {"200000 100000"}, 2},
        ProcessCase{"QuotaAboveAffinity", {0, 1}, {"800000 100000"}, 2},
        ProcessCase{"NoQuota", {0, 1, 2, 3}, {"max 100000"}, 4},
        ProcessCase{
            "ParentLimitsMore", {0, 1, 2, 3, 4, 5, 6, 7}, {"max 100000", "300000 100000"}, 3},
        ProcessCase{
            "OwnLimitsMore", {0, 1, 2, 3, 4, 5, 6, 7}, {"100000 100000", "600000 100000"}, 1},
        ProcessCase{"SmallQuotaIsOne", {0, 1, 2, 3}, {"5000 100000"}, 1},
        ProcessCase{"UnreadableQuotaIgnored", {0, 1, 2}, {"garbage"}, 3}),
    testsupport::caseName);

TEST(UsableProcessors, OfThisProcessAtLeastOneAndNoMoreThanItsAffinity) {
  cpu_set_t set;
  CPU_ZERO(&set);
  // A process id of 0 stands for the calling thread, whose set bounds the answer from above; a
  // quota on the machine may bring it lower.
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  const unsigned usable = db::usableProcessors();
  EXPECT_GE(usable, 1u);
  EXPECT_LE(usable, static_cast<unsigned>(CPU_COUNT(&set)));
}

// Every job split over threads asks the one rule: none takes more threads than
// there are usable processors, nor more than eight; the jobs that run while the
// window is being built leave it a processor where there are more than two.
TEST(SplitWork, NoJobTakesMoreThanTheUsableProcessors) {
  using db::SplitWork;
  for (unsigned usable = 0; usable <= 64; ++usable) {
    SCOPED_TRACE(usable);
    for (const SplitWork work : {SplitWork::Load, SplitWork::ListIndex, SplitWork::Search,
                                 SplitWork::LabelFolding, SplitWork::Check}) {
      const unsigned threads = db::threadsFor(work, usable);
      EXPECT_GE(threads, 1u);
      EXPECT_LE(threads, std::max(usable, 1u));
      EXPECT_LE(threads, 8u);
    }
    if (usable > 2) {
      EXPECT_LT(db::threadsFor(SplitWork::Load, usable), usable);
      EXPECT_LT(db::threadsFor(SplitWork::ListIndex, usable), usable);
    }
  }
}

TEST(SplitWork, TheCapsOfEachJob) {
  using db::SplitWork;
  struct Case {
    SplitWork work;
    unsigned usable, threads;
  };
  const Case cases[] = {// The load: both of two, one fewer above, eight at most.
                        {SplitWork::Load, 1, 1},
                        {SplitWork::Load, 2, 2},
                        {SplitWork::Load, 3, 2},
                        {SplitWork::Load, 9, 8},
                        {SplitWork::Load, 15, 8},
                        // The index: one fewer even on two, four at most.
                        {SplitWork::ListIndex, 1, 1},
                        {SplitWork::ListIndex, 2, 1},
                        {SplitWork::ListIndex, 4, 3},
                        {SplitWork::ListIndex, 15, 4},
                        // The jobs the user waits for: all, eight at most.
                        {SplitWork::Search, 1, 1},
                        {SplitWork::Search, 6, 6},
                        {SplitWork::Search, 15, 8},
                        {SplitWork::LabelFolding, 2, 2},
                        {SplitWork::LabelFolding, 15, 8},
                        {SplitWork::Check, 3, 3},
                        {SplitWork::Check, 15, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(db::threadsFor(c.work, c.usable), c.threads)
        << static_cast<int>(c.work) << " on " << c.usable;
  }
}

TEST(SplitWork, PartsAreWholeUnitsOfWorkAndNoMoreThanTheThreads) {
  const auto threads = static_cast<int64_t>(db::threadsFor(db::SplitWork::Search));
  EXPECT_EQ(db::partsFor(db::SplitWork::Search, 0, 100), 1);
  EXPECT_EQ(db::partsFor(db::SplitWork::Search, 99, 100), 1);
  EXPECT_EQ(db::partsFor(db::SplitWork::Search, 250, 100), std::min<int64_t>(2, threads));
  EXPECT_EQ(db::partsFor(db::SplitWork::Search, 1'000'000, 100), threads);
  // No unit size is no division by zero.
  EXPECT_EQ(db::partsFor(db::SplitWork::Search, 5, 0), std::min<int64_t>(5, threads));
}

}  // namespace
