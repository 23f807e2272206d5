// The storage of a large loaded text is a mapping of its own: inaccessible pages
// stand right before and after it, so that no mapping the process makes later
// (the window's libraries, the allocator's blocks) can join it while the load's
// threads are still faulting its pages in.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/shared_text.h"

namespace {

struct Mapping {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  std::string permissions;
};

std::vector<Mapping> mappingsOfThisProcess() {
  std::vector<Mapping> mappings;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range;
    Mapping mapping;
    fields >> range >> mapping.permissions;
    const size_t dash = range.find('-');
    mapping.begin = std::stoull(range.substr(0, dash), nullptr, 16);
    mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
    mappings.push_back(mapping);
  }
  return mappings;
}

// The mappings that hold [begin, end) must be writable, with an inaccessible
// mapping touching each side.
void expectFencedOff(uintptr_t begin, uintptr_t end) {
  const std::vector<Mapping> mappings = mappingsOfThisProcess();
  size_t first = mappings.size();
  size_t last = mappings.size();
  for (size_t i = 0; i < mappings.size(); ++i) {
    if (mappings[i].begin <= begin && begin < mappings[i].end) first = i;
    if (mappings[i].begin < end && end <= mappings[i].end) last = i;
  }
  ASSERT_LT(first, mappings.size());
  ASSERT_LT(last, mappings.size());
  for (size_t i = first; i <= last; ++i) EXPECT_EQ(mappings[i].permissions.substr(0, 2), "rw");
  ASSERT_GT(first, 0u);
  ASSERT_LT(last + 1, mappings.size());
  EXPECT_EQ(mappings[first].begin, begin) << "the text shares its first mapping";
  EXPECT_EQ(mappings[first - 1].end, begin);
  EXPECT_EQ(mappings[first - 1].permissions.substr(0, 3), "---");
  const uintptr_t pageEnd = (end + static_cast<uintptr_t>(::getpagesize()) - 1) &
                            ~(static_cast<uintptr_t>(::getpagesize()) - 1);
  EXPECT_EQ(mappings[last].end, pageEnd) << "the text shares its last mapping";
  EXPECT_EQ(mappings[last + 1].begin, pageEnd);
  EXPECT_EQ(mappings[last + 1].permissions.substr(0, 3), "---");
}

TEST(SharedTextStorage, LargeTextIsAMappingOfItsOwnThatLaterMappingsCannotJoin) {
  // Sizes that end inside a huge page, on one, and inside a small page.
  for (const size_t size : {size_t{9} << 20, size_t{8} << 20, (size_t{5} << 20) + 1234}) {
    SCOPED_TRACE(size);
    const std::shared_ptr<char> bytes = db::SharedText::storage(size);
    std::memset(bytes.get(), 'x', size);
    // Anonymous mappings made afterwards, the kind that would join one beside them.
    std::vector<void*> later;
    for (int i = 0; i < 4; ++i) {
      void* mapping = ::mmap(nullptr, size_t{1} << 20, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      ASSERT_NE(mapping, MAP_FAILED);
      later.push_back(mapping);
    }
    const auto begin = reinterpret_cast<uintptr_t>(bytes.get());
    EXPECT_EQ(begin % (uintptr_t{2} << 20), 0u) << "the text starts on a huge page";
    expectFencedOff(begin, begin + size);
    for (void* mapping : later) ::munmap(mapping, size_t{1} << 20);
    const db::SharedText text(bytes, size);
    EXPECT_EQ(text.view().size(), size);
    EXPECT_EQ(text.view().back(), 'x');
  }
}

TEST(SharedTextStorage, LargeTextGoesBackToTheSystemWhenTheLastCopyEnds) {
  const size_t size = size_t{6} << 20;
  uintptr_t begin = 0;
  {
    const std::shared_ptr<char> bytes = db::SharedText::storage(size);
    begin = reinterpret_cast<uintptr_t>(bytes.get());
    const db::SharedText copy(bytes, size);
  }
  for (const Mapping& mapping : mappingsOfThisProcess())
    EXPECT_FALSE(mapping.begin <= begin && begin < mapping.end) << "still mapped";
}

}  // namespace
