// The startup sequence: its order, the numbers its failures carry, and that it
// writes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "db/case_fold.h"
#include "db/error_number.h"
#include "editor_harness.h"
#include "named_cases.h"

namespace {

using testsupport::PrintTo;

namespace fs = std::filesystem;

TEST(Startup, ThreeLineDatabaseListsHeaderRowAndTwoRecords) {
  fixture::EditorHarness h;
  fixture::writeItemFile(h.databaseFile(),
                         {fixture::standardHeader(),
                          {"BLUE_MOCHI", "IDLE_ST", "WP_STRIKE", "1", "1", "1", "1", "0", "0", "0"},
                          {"STINGER", "RUSH_ST", "LT_MEND", "2", "2", "2", "2", "0", "0", "0"}});
  const std::string before[] = {fixture::readBytes(h.databaseFile()),
                                fixture::readBytes(h.skillNameFile()),
                                fixture::readBytes(h.monsterFile())};
  h.start();
  EXPECT_EQ(h.table().recordCount(), 3);
  ASSERT_EQ(h.form.List1N.count(), 3);
  EXPECT_EQ(h.form.List1N.entry(0), "Link ID Name");
  EXPECT_EQ(h.form.List1N.entry(1), "BLUE_MOCHI  WP_STRIKE");
  EXPECT_EQ(h.form.List1N.entry(2), "STINGER  LT_MEND");
  EXPECT_EQ(h.form.Slider0.Max(), 2);
  EXPECT_EQ(h.form.Text0.text(), "1");
  fixture::expectInvariants(h.form, h.table());
  // The reference lists in file order, paired by index.
  EXPECT_EQ(h.form.List1B.count(), 6);
  EXPECT_EQ(h.form.Combo1B.entry(2), "いやしの光");
  EXPECT_EQ(h.form.List1C.entry(2), "5");
  EXPECT_EQ(h.form.List1F.entry(2), "LT_MEND");
  EXPECT_EQ(h.form.Combo1F.entry(2), "いやしの光");
  EXPECT_EQ(h.form.Combo1ID.entry(3), "1007");
  EXPECT_EQ(h.form.Combo1N.entry(3), "ハムシ");
  // Startup writes nothing.
  EXPECT_EQ(fixture::readBytes(h.databaseFile()), before[0]);
  EXPECT_EQ(fixture::readBytes(h.skillNameFile()), before[1]);
  EXPECT_EQ(fixture::readBytes(h.monsterFile()), before[2]);
}

// The reference lists get the index of their keyboard search built beside the
// window once it stands, each of what it shows: each list's search by the start of
// its entries answers as a plain scan of those entries.
TEST(Startup, ReferenceListsAreSearchedByTheirStart) {
  fixture::EditorHarness h;
  h.start();
  h.editor->startListSearchIndexes();
  ui::ListBox* lists[] = {&h.form.List1B,  &h.form.Combo1B, &h.form.List1C,  &h.form.List1F,
                          &h.form.Combo1F, &h.form.List1N2, &h.form.Combo1N, &h.form.Combo1ID};
  for (ui::ListBox* list : lists) {
    SCOPED_TRACE(list->name());
    ASSERT_GT(list->count(), 1);
    for (int32_t from = 0; from < list->count(); ++from) {
      // The first letter of every entry in turn, and its whole text.
      const std::string entry(list->entry(from));
      for (const std::string& prefix : {entry.substr(0, 1), entry}) {
        int32_t expected = -1;
        for (int32_t k = 0; k < list->count() && expected < 0; ++k) {
          const int32_t row = (from + k) % list->count();
          if (db::foldCase(list->entry(row)).starts_with(db::foldCase(prefix))) expected = row;
        }
        ASSERT_EQ(list->findPrefix(prefix, from, true), expected) << prefix;
      }
    }
  }
}

struct FailureCase {
  const char* name;
  // Runs on a harness whose files are in place but not yet read, so it can spoil them before the
  // start.
  std::function<void(fixture::EditorHarness&)> arrange;
  int number;
};

class StartupFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailure, CarriesTheDialogsNumber) {
  fixture::EditorHarness h;
  GetParam().arrange(h);
  try {
    h.start();
    // Reached only when the start returns normally. An exception of another type is not caught
    // here and fails the test through the framework.
    FAIL() << "startup succeeded";
  } catch (const db::FileError& e) {
    EXPECT_EQ(e.number(), GetParam().number) << e.what();
  }
}

using H = fixture::EditorHarness;
// A complete line, but of eight items, two short of the ten in each database record written above.
const std::string kEightItems = "a,b,c,d,e,f,g,h\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, StartupFailure,
    testing::Values(
        FailureCase{"SkillDatabaseMissing", [](H& h) { fs::remove(h.databaseFile()); }, 53},
        FailureCase{"SkillNameTableMissing", [](H& h) { fs::remove(h.skillNameFile()); }, 53},
        FailureCase{"MonsterTableMissing", [](H& h) { fs::remove(h.monsterFile()); }, 53},
        FailureCase{"DatabaseEndsInsideARecord",
                    [](H& h) {
                      // Appended to the intact bytes, so the records before it are still complete
                      // and only the tail can cause the refusal.
                      fixture::writeBytes(h.databaseFile(),
                                          fixture::readBytes(h.databaseFile()) + kEightItems);
                    },
                    62},
        FailureCase{"DatabaseEndsWithABlankLine",
                    [](H& h) {
                      // A lone line end after the last record is refused with the same number as a
                      // cut record; it is not skipped as trailing space.
                      fixture::writeBytes(h.databaseFile(),
                                          fixture::readBytes(h.databaseFile()) + "\r\n");
                    },
                    62},
        // Without a first page, paging cannot work: refused like a malformed file.
        FailureCase{
            "DatabaseWithOnlyItsHeader",
            [](H& h) { fixture::writeItemFile(h.databaseFile(), {fixture::standardHeader()}); },
            62},
        FailureCase{"DatabaseEmpty", [](H& h) { fixture::writeBytes(h.databaseFile(), ""); }, 62},
        FailureCase{"MonsterTableEmpty", [](H& h) { fixture::writeBytes(h.monsterFile(), ""); },
                    62},
        FailureCase{"MonsterTableEndsInsideARecord",
                    [](H& h) {
                      fixture::writeBytes(h.monsterFile(),
                                          fixture::readBytes(h.monsterFile()) + kEightItems);
                    },
                    62},
        FailureCase{"SkillNameTableEndsInsideARecord",
                    [](H& h) {
                      fixture::writeItemFile(h.skillNameFile(), {{"WP_STRIKE", "強打"}});
                    },
                    62},
        // The files are read at once, but their failures come in startup order.
        FailureCase{"MalformedDatabaseBeforeAMissingMonsterTable",
                    [](H& h) {
                      // Both files are spoiled, and the number tells which failure was reported:
                      // 62 comes from the malformed database, while the missing monster table
                      // alone would give 53.
                      fixture::writeBytes(h.databaseFile(), kEightItems);
                      fs::remove(h.monsterFile());
                    },
                    62},
        FailureCase{"MissingSkillNameTableBeforeAMalformedMonsterTable",
                    [](H& h) {
                      // The numbers are the other way round here: 53 belongs to the missing skill
                      // name table, and 62 would mean the monster table was reported first.
                      fs::remove(h.skillNameFile());
                      fixture::writeBytes(h.monsterFile(), kEightItems);
                    },
                    53},
        FailureCase{"MalformedSkillNameTableBeforeAMissingMonsterTable",
                    [](H& h) {
                      fixture::writeItemFile(h.skillNameFile(), {{"WP_STRIKE", "強打"}});
                      fs::remove(h.monsterFile());
                    },
                    62}),
    testsupport::caseName);

// The files are read in order: when the monster table is missing, the skill
// database and the skill name table have been read, and no page was shown.
TEST(Startup, LaterFileMissingAfterEarlierOnesWereRead) {
  fixture::EditorHarness h;
  fs::remove(h.monsterFile());
  // The exception is caught here and the harness lives on, so the form can be inspected as the
  // failed start left it.
  EXPECT_THROW(h.start(), db::FileError);
  // Pages count from 0 with the header, so a full list has one entry more than the last page's
  // number.
  EXPECT_EQ(h.form.List1N.count(), fixture::kStandardLastPage + 1);
  EXPECT_EQ(h.form.List1B.count(), 6);
  // These stay empty because the exception ended the startup before anything filled them.
  EXPECT_EQ(h.form.List1N2.count(), 0);
  EXPECT_EQ(h.form.Combo1A.count(), 0);
  EXPECT_EQ(h.form.Text0.text(), "");
  EXPECT_FALSE(h.form.MunFileSave.enabled());
}

}  // namespace
