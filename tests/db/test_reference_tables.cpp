// The skill name table and the monster table on real files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/error_number.h"
#include "db/reference_tables.h"
#include "db_test_support.h"

namespace {

using dbtest::errorOf;
using dbtest::sjis;
using dbtest::TempDir;
using dbtest::writeBytes;
using Rows = std::vector<std::vector<std::string>>;

// Collects what the loader hands to its callback, in the order of the calls. Each item is copied
// into a string of its own, so the rows can be compared after the load has ended. An exception
// from the load leaves before the return, and the rows gathered so far go with it.
Rows skillNames(const std::filesystem::path& file) {
  Rows rows;
  db::loadSkillNameTable(file, [&rows](auto id, auto name, auto maxLevel) {
    rows.push_back({std::string(id), std::string(name), std::string(maxLevel)});
  });
  return rows;
}

// The monster counterpart of skillNames. Its callback gets three items of each record, so the
// numbers that follow the name don't show in the rows.
Rows monsters(const std::filesystem::path& file) {
  Rows rows;
  db::loadMonsterTable(file, [&rows](auto id, auto link, auto name) {
    rows.push_back({std::string(id), std::string(link), std::string(name)});
  });
  return rows;
}

// A monster line: id, link key, name and 26 numbers.
std::string monsterLine(const std::string& id, const std::string& link, const std::string& name,
                        int extraItems = 0) {
  // Without extra items the line has 3 + 26 = 29 items, one whole record. An extra item makes the
  // line longer than a record, which pushes everything after it out of place.
  std::string line = id + "," + link + "," + name;
  // The numbers count up from 0, so a value tells where it stood: a plain line ends in 25, and one
  // extra item appends 26.
  for (int i = 0; i < 26 + extraItems; ++i) line += "," + std::to_string(i);
  return line + "\r\n";
}

TEST(SkillNameTable, EveryRecordIsAnEntryTheFirstIncluded) {
  TempDir dir;
  // Id 28 stands here twice with different maximum levels. Both must come through in file order,
  // so the load may neither merge nor drop repeated ids.
  writeBytes(dir / "skillnametable.dat",
             sjis("1,火の玉～①,10\r\n28,いやしの光,10\r\n28,いやしの光,5\r\n"));
  EXPECT_EQ(
      skillNames(dir / "skillnametable.dat"),
      (Rows{{"1", "火の玉～①", "10"}, {"28", "いやしの光", "10"}, {"28", "いやしの光", "5"}}));
}

TEST(SkillNameTable, FailuresHaveTheirNumbers) {
  TempDir dir;
  // One way to fail for each file: a blank line after the last record, a second record with two of
  // its three items, and a lead byte 0x81 followed by 0x20, which can't be a trail byte in code
  // page 932. The directory stands where a file is expected, and missing.dat is left unwritten.
  writeBytes(dir / "blank_end.dat", "1,a,10\r\n\r\n");
  writeBytes(dir / "short.dat", "1,a,10\r\n2,b\r\n");
  writeBytes(dir / "bad.dat", "1,\x81\x20,10\r\n");
  std::filesystem::create_directory(dir / "folder.dat");
  const std::pair<const char*, int> cases[] = {
      {"missing.dat", db::kFileNotFound}, {"blank_end.dat", db::kInputPastEnd},
      {"short.dat", db::kInputPastEnd},   {"bad.dat", db::kNotCodePage932},
      {"folder.dat", db::kFileAccess},
  };
  for (const auto& [name, number] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorOf([&] { skillNames(dir / name); }), number);
  }
}

TEST(MonsterTable, TheHeaderIsHandedOnLikeEveryRecord) {
  TempDir dir;
  // The last line repeats the second one, so the expected rows show both that the header isn't
  // skipped and that a repeated monster isn't dropped.
  writeBytes(dir / "mob_stat_db.txt",
             sjis(monsterLine("//monsterId", "monsterLink", "monsterName") +
                  monsterLine("1002", "BLUE_MOCHI", "青いモチモチ①") +
                  monsterLine("1063", "MOON_HARE", "ツキウサギ～") +
                  monsterLine("1002", "BLUE_MOCHI", "青いモチモチ①")));
  EXPECT_EQ(monsters(dir / "mob_stat_db.txt"), (Rows{{"//monsterId", "monsterLink", "monsterName"},
                                                     {"1002", "BLUE_MOCHI", "青いモチモチ①"},
                                                     {"1063", "MOON_HARE", "ツキウサギ～"},
                                                     {"1002", "BLUE_MOCHI", "青いモチモチ①"}}));
}

TEST(MonsterTable, ALineOfThirtyItemsShiftsTheRest) {
  TempDir dir;
  // 30 items then 28: still whole records of 29, but shifted by one item.
  std::string shifted = monsterLine("1002", "BLUE_MOCHI", "青いモチモチ", 1);
  std::string rest = monsterLine("1063", "MOON_HARE", "ツキ");
  // Cutting through the first comma removes the id. The file then has 30 + 28 = 58 items, exactly
  // two records of 29.
  rest = rest.substr(rest.find(',') + 1);  // 28 items
  writeBytes(dir / "mob_stat_db.txt", sjis(shifted + rest));
  Rows rows = monsters(dir / "mob_stat_db.txt");
  ASSERT_EQ(rows.size(), 2u);
  // The first record takes 29 of the 30 items on its line. The one left over, 26, becomes the
  // second record's id, and the next line's link and name fall into their usual places.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"26", "MOON_HARE", "ツキ"}));

  // With the second line whole there are 30 + 29 = 59 items: two records and one item over, which
  // is an unfinished third record.
  writeBytes(dir / "mob_stat_db.txt", sjis(shifted + monsterLine("1063", "MOON_HARE", "ツキ")));
  EXPECT_EQ(errorOf([&] { monsters(dir / "mob_stat_db.txt"); }), db::kInputPastEnd);
}

TEST(MonsterTable, FiftyThousandMonstersLoadQuickly) {
  TempDir dir;
  std::string text = monsterLine("//monsterId", "monsterLink", "monsterName");
  for (int i = 0; i < 50000; ++i) {
    text += monsterLine(std::to_string(1001 + i), "MOB_" + std::to_string(i), "モンスター");
  }
  writeBytes(dir / "mob_stat_db.txt", sjis(text));
  int count = 0;
  const auto start = std::chrono::steady_clock::now();
  // The clock starts after the file is written, and the callback just counts, so neither building
  // the text nor storing rows is part of the measured time. The expected count is 50000 monsters
  // and the header.
  db::loadMonsterTable(dir / "mob_stat_db.txt", [&count](auto, auto, auto) { ++count; });
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(count, 50001);
  // Tens of milliseconds on an ordinary machine; the bound leaves room for a
  // slow, busy or instrumented build.
  EXPECT_LT(elapsed, std::chrono::seconds(3));
}

// A table of several reading pieces drops what it has handed out as it goes; how it
// ends must still be judged as the whole text's end: a blank last line fails even
// when its empty item completes the last record, an unfinished record fails, and
// a last line without a line end is a record.
TEST(MonsterTable, ALargeTableEndsAsItsWholeTextDoes) {
  std::string body;
  for (int i = 0; i < 24000; ++i) {
    body += monsterLine(std::to_string(1001 + i), "MOB_" + std::to_string(i), "モンスター");
  }
  // Measured after the conversion, because the file holds that form and it is shorter: a katakana
  // letter takes three bytes in UTF-8 and two in code page 932. Fewer or shorter lines could bring
  // the table under the size this test needs.
  ASSERT_GT(sjis(body).size(), size_t{2} << 20);
  std::string lastOfTwentyEight = monsterLine("9999", "LAST", "最後");
  // Erasing from the last comma drops the item 25 together with the line end, which is then put
  // back. That leaves 28 items, one short of a record.
  lastOfTwentyEight.erase(lastOfTwentyEight.rfind(','));
  lastOfTwentyEight += "\r\n";
  // An error of 0 means the load must succeed. The cut at 40 bytes falls just after ",10,", past
  // the two-letter name, so it leaves a record unfinished without splitting a character.
  const struct {
    const char* name;
    std::string tail;
    int error;
  } cases[] = {
      {"ends with a line end", "", 0},
      {"ends with a blank line", "\r\n", db::kInputPastEnd},
      {"a blank line completes the last record", lastOfTwentyEight + "\r\n", db::kInputPastEnd},
      {"ends inside a record", "1,2,3\r\n", db::kInputPastEnd},
      {"no final line end", monsterLine("9999", "LAST", "最後").substr(0, 40), db::kInputPastEnd},
      {"a last line without its line end",
       [] {
         std::string line = monsterLine("9999", "LAST", "最後");
         return line.substr(0, line.size() - 2);
       }(),
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeBytes(dir / "mob_stat_db.txt", sjis(body + c.tail));
    Rows rows;
    EXPECT_EQ(errorOf([&] { rows = monsters(dir / "mob_stat_db.txt"); }), c.error);
    if (c.error == 0) {
      // The body has no header, so an empty tail leaves its 24000 records. The other tail that
      // loads adds one.
      EXPECT_EQ(rows.size(), c.tail.empty() ? 24000u : 24001u);
    }
  }
}

}  // namespace
