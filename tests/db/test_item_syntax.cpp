// The item syntax of the readers, on decoded text: where items and records end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/item_cutter.h"
#include "db/record_loop.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

struct Outcome {
  Records records;
  bool endsInsideRecord = false;  // what the loaders report as 62
};

// Reads a whole text as records of n items, the way the loaders do.
Outcome readRecords(const std::string& text, int n) {
  Outcome outcome;
  try {
    db::forEachRecordIn(
        text, n,
        [&](const std::string_view* items) { outcome.records.emplace_back(items, items + n); },
        "t.txt");
  } catch (const db::FileError& error) {
    EXPECT_EQ(error.number(), db::kInputPastEnd);
    outcome.endsInsideRecord = true;
  }
  return outcome;
}

struct SyntaxCase {
  const char* name;
  std::string text;
  int itemsPerRecord;
  Records records;
  bool endsInsideRecord;
};

TEST(ItemSyntax, RecordsAreTheNextItemsWhereverTheLinesEnd) {
  const SyntaxCase cases[] = {
      {"one record a line, CR LF",
       "a,b,c\r\nd,e,f\r\n",
       3,
       {{"a", "b", "c"}, {"d", "e", "f"}},
       false},
      {"a record over two lines",
       "1,2,3,4\r\n5,6,7,8,9,10\r\n",
       10,
       {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
       false},
      {"lone LF and lone CR each end a line",
       "a,b\nc\rd,e,f\r\n",
       3,
       {{"a", "b", "c"}, {"d", "e", "f"}},
       false},
      {"no line end after the last item",
       "a,b,c\r\nd,e,f",
       3,
       {{"a", "b", "c"}, {"d", "e", "f"}},
       false},
      {"a comma at the very end adds no item", "a,b,c,", 3, {{"a", "b", "c"}}, false},
      {"blanks belong to the item", " a , b ,c \r\n", 3, {{" a ", " b ", "c "}}, false},
      {"quotes are ordinary characters", "\"a\",\"b,c\"\r\n", 3, {{"\"a\"", "\"b", "c\""}}, false},
      {"empty items between commas", ",,\r\n", 3, {{"", "", ""}}, false},
      {"a blank line inside is one empty item",
       "a,b\r\n\r\nc,d,e\r\n",
       3,
       {{"a", "b", ""}, {"c", "d", "e"}},
       false},
      {"a line starting with // is items", "//x,y,z\r\n", 3, {{"//x", "y", "z"}}, false},
      {"a blank line at the end", "a,b,c\r\n\r\n", 3, {{"a", "b", "c"}}, true},
      {"a blank line at the end, lone LF", "a,b,c\n\n", 3, {{"a", "b", "c"}}, true},
      {"blank lines at the end that would make a record",
       "a,b,c\r\n\r\n\r\n\r\n",
       3,
       {{"a", "b", "c"}},
       true},
      {"only a blank line", "\r\n", 3, {}, true},
      {"eleven items on a line shift the next record; one item is left over",
       "1,2,3,4,5,6,7,8,9,10,11\r\n1,2,3,4,5,6,7,8,9,10\r\n",
       10,
       {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
        {"11", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
       true},
      {"eleven and nine still make whole records, shifted",
       "1,2,3,4,5,6,7,8,9,10,a\r\nb,c,d,e,f,g,h,i,j\r\n",
       10,
       {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
        {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
       false},
      {"one item too few", "a,b,c\r\nd,e\r\n", 3, {{"a", "b", "c"}}, true},
      {"an empty text has no record", "", 3, {}, false},
      {"CR before CR LF is a blank line",
       "a,b\r\r\nc\r\n",
       3,
       {
           {"a", "b", ""},
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = readRecords(c.text, c.itemsPerRecord);
    EXPECT_EQ(outcome.records, c.records);
    EXPECT_EQ(outcome.endsInsideRecord, c.endsInsideRecord);
  }
}

TEST(ItemSyntax, AWrittenLineReadsBackAsTheSameItems) {
  const std::vector<std::string> items = {"", " x ", "\"q", "//c", "青いモチモチ～", "a\"b\"", "0"};
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) line += (i ? "," : "") + items[i];
  line += "\r\n";
  Outcome outcome = readRecords(line + line, static_cast<int>(items.size()));
  EXPECT_FALSE(outcome.endsInsideRecord);
  EXPECT_EQ(outcome.records, (Records{items, items}));
}

TEST(ItemSyntax, BlankLastLine) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},       {"a", false},      {"a\r\n", false},    {"a\n", false},    {"a\r", false},
      {"\r\n", true},    {"\n", true},      {"a\r\n\r\n", true}, {"a\n\n", true},   {"a\r\r", true},
      {"a\r\r\n", true}, {"a\n\r\n", true}, {"a\r\n ", false},   {"a,\r\n", false},
  };
  for (const auto& [text, blank] : cases) {
    EXPECT_EQ(db::endsWithBlankLine(text), blank) << testing::PrintToString(std::string(text));
  }
}

// The same numbers on every run: a failure names a text that can be read again.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : seed_(seed) {}
  // A number below n.
  uint64_t operator()(uint64_t n) {
    seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
    return (seed_ >> 33) % n;
  }

 private:
  uint64_t seed_;
};

// The record loop cuts a file piece by piece while it is decoded. Whatever the
// pieces, it must find the records, and the failure, that one reading of the
// whole text finds.
TEST(RecordLoop, CuttingAGrowingTextMatchesCuttingItWhole) {
  const char* const alphabet[] = {"a", "bc", ",", ",", "\r", "\n", "\r\n", "ポ", " "};
  SeededRandom random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const uint64_t length = random(40);
    for (uint64_t i = 0; i < length; ++i) text += alphabet[random(std::size(alphabet))];
    const int itemsPerRecord = 1 + static_cast<int>(random(4));
    const Outcome whole = readRecords(text, itemsPerRecord);

    Outcome pieces;
    db::RecordCutter cutter(itemsPerRecord, "t.txt");
    std::string grown;
    auto onRecord = [&](const std::string_view* items) {
      pieces.records.emplace_back(items, items + itemsPerRecord);
    };
    try {
      size_t at = 0;
      while (at < text.size()) {
        const size_t step = 1 + random(6);
        grown.append(text, at, step);
        at += step;
        cutter.cut(grown, true, onRecord);
      }
      cutter.cut(grown, false, onRecord);
    } catch (const db::FileError& error) {
      EXPECT_EQ(error.number(), db::kInputPastEnd);
      pieces.endsInsideRecord = true;
    }
    ASSERT_EQ(pieces.endsInsideRecord, whole.endsInsideRecord) << testing::PrintToString(text);
    if (!whole.endsInsideRecord) {
      ASSERT_EQ(pieces.records, whole.records) << testing::PrintToString(text);
    } else {
      // Before a failure: the same records, and perhaps the one that the blank
      // last line completes (it is found blank only when the text is whole).
      ASSERT_LE(pieces.records.size() - whole.records.size(), 1u);
      pieces.records.resize(std::min(pieces.records.size(), whole.records.size()));
      ASSERT_EQ(pieces.records, whole.records) << testing::PrintToString(text);
    }
  }
}

// Up to 120 pieces of items, delimiters and line ends: texts long enough to cross
// 64-byte blocks, with CR LF pairs split between them.
std::string randomRecordText(SeededRandom& random) {
  const char* const alphabet[] = {"a", "bcdefghij", ",", ",", ",", "\r", "\n", "\r\n", "ポ"};
  std::string text;
  const uint64_t length = random(120);
  for (uint64_t i = 0; i < length; ++i) text += alphabet[random(std::size(alphabet))];
  return text;
}

// The record starts found without cutting items are those of the record loop, and
// a text the loop refuses is never taken, whether the text is cut whole or as it
// grows; texts long enough to cross 64-byte blocks, with CR LF pairs split between
// them.
TEST(RecordStarts, AreTheRecordLoopsOwn) {
  SeededRandom random(987);
  int taken = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::string text = randomRecordText(random);
    const int itemsPerRecord = 1 + static_cast<int>(random(10));
    std::vector<size_t> loop;
    bool loopRefuses = false;
    try {
      db::forEachRecordIn(
          text, itemsPerRecord,
          [&](const std::string_view* items) { loop.push_back(items[0].data() - text.data()); },
          "t.txt");
    } catch (const db::FileError&) {
      loopRefuses = true;
    }
    std::vector<size_t> starts;
    const bool whole = db::forEachRecordStart(text, itemsPerRecord,
                                              [&](size_t start) { starts.push_back(start); });
    // The same text cut as it grows, in steps of any size, gives the same.
    std::vector<size_t> grown;
    auto collect = [&](size_t start) { grown.push_back(start); };
    db::RecordStartCutter<decltype(collect)> cutter(text.data(), itemsPerRecord, collect);
    for (size_t size = 0; size < text.size(); size += 1 + static_cast<size_t>(random(100)))
      cutter.grow(size);
    ASSERT_EQ(cutter.finish(text.size()), whole) << testing::PrintToString(text);
    if (whole) {
      ASSERT_EQ(grown, starts) << testing::PrintToString(text);
    }
    if (loopRefuses) {
      ASSERT_FALSE(whole) << testing::PrintToString(text);
      continue;
    }
    // An empty text has no records either way.
    if (text.empty()) continue;
    ASSERT_TRUE(whole) << testing::PrintToString(text) << " in records of " << itemsPerRecord;
    ASSERT_EQ(starts, loop) << testing::PrintToString(text) << " in records of " << itemsPerRecord;
    ++taken;
  }
  EXPECT_GT(taken, 1000);  // most texts were whole records, so the starts were compared
}

// Only the first items cut, from a text that grows in steps of any size and loses
// its front as records are handed out: the records and their first items are the
// record loop's, and a text the loop refuses is never taken (an empty one is
// taken, with no records, as the loop takes it).
TEST(LeadingItems, AreTheRecordLoopsFirstItems) {
  SeededRandom random(4711);
  int taken = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::string text = randomRecordText(random);
    const int itemsPerRecord = 1 + static_cast<int>(random(10));
    const int wanted = 1 + static_cast<int>(random(static_cast<uint64_t>(itemsPerRecord)));
    const Outcome loop = readRecords(text, itemsPerRecord);

    Records leading;
    db::LeadingItemsCutter cutter(itemsPerRecord, wanted);
    auto collect = [&](const std::string_view* items) {
      leading.emplace_back(items, items + wanted);
    };
    std::string grown;  // moves as it grows, and drops its front
    size_t fed = 0;
    while (fed < text.size()) {
      const size_t step = std::min<size_t>(1 + random(40), text.size() - fed);
      grown += text.substr(fed, step);
      fed += step;
      cutter.cut(grown, true, collect);
      if (random(2) == 0) grown.shrink_to_fit();
      cutter.dropCut(grown);
    }
    const bool whole = cutter.cut(grown, false, collect);
    if (loop.endsInsideRecord) {
      ASSERT_FALSE(whole) << testing::PrintToString(text) << " in records of " << itemsPerRecord;
      continue;
    }
    ASSERT_TRUE(whole) << testing::PrintToString(text) << " in records of " << itemsPerRecord;
    Records expected;
    for (const auto& record : loop.records)
      expected.emplace_back(record.begin(), record.begin() + wanted);
    ASSERT_EQ(leading, expected) << testing::PrintToString(text) << " in records of "
                                 << itemsPerRecord;
    taken += !expected.empty();
  }
  EXPECT_GT(taken, 500);  // many texts were whole records, so their items were compared
}

TEST(RecordLoop, CountsRecordsAndStopsAtTheLimit) {
  const std::string text = "a,b\r\nc,d\r\ne,f\r\n";
  std::vector<std::string> firsts;
  auto collect = [&firsts](const std::string_view* items) { firsts.emplace_back(items[0]); };
  EXPECT_EQ(db::forEachRecordIn(text, 2, collect, "t.txt"), 3);
  EXPECT_EQ(firsts, (std::vector<std::string>{"a", "c", "e"}));

  // The check before each new record: exactly the limit loads, one more fails with 6.
  EXPECT_EQ(db::forEachRecordIn(text, 2, collect, "t.txt", 3), 3);
  try {
    db::forEachRecordIn(text, 2, collect, "t.txt", 2);
    ADD_FAILURE() << "no overflow";
  } catch (const db::FileError& error) {
    EXPECT_EQ(error.number(), db::kOverflow);
  }
}

TEST(RecordLoop, EndingInsideARecordIs62NamingFileAndRecord) {
  try {
    db::forEachRecordIn(
        "a,b\r\nc\r\n", 2, [](const std::string_view*) {}, "t.txt");
    ADD_FAILURE() << "loaded";
  } catch (const db::FileError& error) {
    EXPECT_EQ(error.number(), db::kInputPastEnd);
    EXPECT_NE(std::string(error.what()).find("t.txt ends inside record 2"), std::string::npos)
        << error.what();
  }
}

}  // namespace
