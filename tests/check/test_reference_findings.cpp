// Reference table entries that change what the window shows: link keys and skill
// ids that occur twice (letter case ignored, as the lists match), maximum levels that
// are not numbers; each on its own line, with the line of the entry the lists use.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "db/cp932.h"
#include "editor_harness.h"
#include "test_files.h"

namespace {

using check::Kind;

struct Seen {
  std::string file;
  int64_t line;
  std::string code, value, shown;
  int64_t firstLine;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << s.file << ":" << s.line << " " << s.code << " " << s.value << " " << s.shown << " first "
      << s.firstLine;
}

TEST(ReferenceFindings, DuplicatesAndMaximumLevelsThatAreNotNumbers) {
  testsupport::TempDir dir;
  checkfixture::writeStandardFolder(dir.path(), {fixture::standardHeader(),
                                                 {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "5", "1000",
                                                  "0", "5000", "0", "0", "0"}});
  // Line 2 of the skill names is split over two lines, so records and lines differ;
  // the split is an error of its own.
  testsupport::writeBytes(dir / "skillnametable.dat",
                          db::cp932::encode("WP_STRIKE,強打,10\r\n"
                                            "LT_MEND\r\nいやしの光,5\r\n"
                                            "wp_strike,別の強打,3\r\n"
                                            "MB_WOBBLE,謎,不明\r\n"));
  fixture::Records monsters = fixture::standardMonsters();
  monsters.push_back(fixture::monsterRecord("1099", "Blue_mochi", "別の青いモチモチ"));
  monsters.push_back(fixture::monsterRecord("1100", "monsterLINK", "見出しと同じ"));
  fixture::writeItemFile(dir / "mob_stat_db.txt", monsters);

  const checkfixture::Checked checked = checkfixture::checkFolder(dir.path());
  std::vector<Seen> seen;
  for (const check::Finding& f : checked.findings)
    seen.push_back(
        {f.file, f.line, std::string(check::codeOf(f.kind)), f.value, f.shown, f.firstLine});
  const std::vector<Seen> expected = {
      {"mob_stat_db.txt", 5, "duplicate-monster-link", "Blue_mochi", "青いモチモチ", 2},
      {"mob_stat_db.txt", 6, "duplicate-monster-link", "monsterLINK", "monsterName", 1},
      {"skillnametable.dat", 2, "record-split", "", "", 0},
      {"skillnametable.dat", 4, "duplicate-skill-id", "wp_strike", "強打", 1},
      {"skillnametable.dat", 5, "max-level-not-number", "不明", "謎", 0},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(checked.summary.findings, 5);
  EXPECT_EQ(checked.summary.fileErrors, 1);
  EXPECT_EQ(checked.summary.recordsWithFindings, 0);
  EXPECT_EQ(check::exitStatusOf(checked.summary), 2);
}

}  // namespace
