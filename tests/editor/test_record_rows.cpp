// The rows of the record list are made from the loaded text when they are read:
// they equal the rows of the records as the loader hands them out, however the
// file cuts its lines, and an update leaves them as loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/cp932.h"
#include "db/skill_database.h"
#include "editor/document/skill_document.h"
#include "editor/form/record_list.h"
#include "editor_harness.h"
#include "named_cases.h"
#include "records_by_number.h"

namespace {

using testsupport::PrintTo;

struct RowsCase {
  const char* name;
  std::string text;  // the database, before encoding to code page 932
};

class RecordRows : public testing::TestWithParam<RowsCase> {};

const std::string kHeader = "monsterLink,state,skillId,level,rate,cast,delay,cancel,if,value";

TEST_P(RecordRows, EqualTheRowsOfTheRecordsAsLoaded) {
  fixture::EditorHarness h;
  fixture::writeBytes(h.databaseFile(), db::cp932::encode(GetParam().text));
  std::vector<std::string> expected;
  db::SkillTable reference;
  db::loadSkillTable(h.databaseFile(), reference);
  for (int32_t record = 1; record <= reference.recordCount(); ++record)
    expected.push_back(
        editor::recordRowText(testsupport::fieldAt(reference, record, db::kMonsterLink),
                              testsupport::fieldAt(reference, record, db::kSkillId)));
  expected.front() = "Link ID Name";

  h.start();
  ASSERT_EQ(h.form.List1N.count(), static_cast<int32_t>(expected.size()));
  for (int32_t row = 0; row < h.form.List1N.count(); ++row)
    EXPECT_EQ(h.form.List1N.entry(row), expected[static_cast<size_t>(row)]) << row;

  // An update stores other values; the rows stay as loaded.
  h.showPage(1);
  h.form.Combo1N.userSelect(3);
  h.form.Combo1F.userSelect(2);
  h.form.Command1.click();
  ASSERT_NE(h.table().heldWhole(h.table().idAt(2)), nullptr);
  for (int32_t row = 0; row < h.form.List1N.count(); ++row)
    EXPECT_EQ(h.form.List1N.entry(row), expected[static_cast<size_t>(row)]) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordRows,
    testing::Values(
        RowsCase{"OneRecordALine", kHeader + "\r\nBLUE_MOCHI,IDLE_ST,WP_STRIKE,1,1,1,1,0,0,0\r\n"
                                             "STINGER,RUSH_ST,LT_MEND,2,2,2,2,0,0,0\r\n"},
        RowsCase{"RecordsAcrossLines",
                 kHeader +
                     "\nBLUE_MOCHI,IDLE_ST,WP_STRIKE,1\n1,1,1,0,0,0\nSTINGER\nRUSH_ST,LT_MEND,2,2,"
                     "2,2,0,0,0\n"},
        RowsCase{
            "LoneCrAndMixedLineEnds",
            kHeader +
                "\rBLUE_MOCHI,IDLE_ST,WP_STRIKE,1,1,1,1,0,0,0\r\nLEAF_WORM,IDLE_ST,FR_FIREBALL,"
                "3,1,1,1,0,0,0\nSTINGER,RUSH_ST,LT_MEND,2,2,2,2,0,0,0\r"},
        RowsCase{"JapaneseAndEmptyItemsWithoutAFinalLineEnd",
                 kHeader +
                     "\r\n青いモチモチ,IDLE_ST,いやしの光,1,1,1,1,0,0,0\r\n,IDLE_ST,,1,1,1,1,0,0,"
                     "\r\n 空白 ,x, WP_STRIKE ,,,,,,,末尾"}),
    testsupport::caseName);

// Records taken out of the order and put back: the rows follow the order, row 0
// keeps the list's header row.
TEST(RecordRowsInOrder, FollowRecordsTakenOutAndPutBack) {
  fixture::EditorHarness h;
  h.start();
  editor::SkillDocument& document = h.editor->document();
  const auto expectRowsOfTheOrder = [&](const char* step) {
    SCOPED_TRACE(step);
    const db::SkillTable& table = h.table();
    ASSERT_EQ(h.form.List1N.count(), table.recordCount());
    EXPECT_EQ(h.form.List1N.entry(0), "Link ID Name");
    for (int32_t r = 2; r <= table.recordCount(); ++r)
      EXPECT_EQ(h.form.List1N.entry(r - 1),
                editor::recordRowText(testsupport::fieldAt(table, r, db::kMonsterLink),
                                      testsupport::fieldAt(table, r, db::kSkillId)))
          << r;
  };
  const std::string third(h.form.List1N.entry(2));
  const db::RecordId taken = document.removeAt(3);
  expectRowsOfTheOrder("taken out");
  EXPECT_NE(h.form.List1N.entry(2), third);
  document.restoreAt(h.table().recordCount() + 1, taken);
  expectRowsOfTheOrder("put back at the end");
  EXPECT_EQ(h.form.List1N.entry(h.table().recordCount() - 1), third);
  document.undo();
  document.undo();
  expectRowsOfTheOrder("both undone");
  EXPECT_EQ(h.form.List1N.entry(2), third);
}

// The row of a record an add wrote reads as the file holds it: an update of it
// after the add leaves the row, as an update of a loaded record does, until the
// file is read again.
TEST(RecordRowsInOrder, AnAddedRecordsRowStaysAsTheAddWroteIt) {
  fixture::EditorHarness h;
  h.start();
  h.form.Command2.click();
  const int32_t added = h.table().recordCount();
  const std::string written(h.form.List1N.entry(added - 1));
  ASSERT_EQ(written, editor::recordRowText(testsupport::fieldAt(h.table(), added, db::kMonsterLink),
                                           testsupport::fieldAt(h.table(), added, db::kSkillId)));
  h.showPage(added - 1);
  // Another monster than the added record's.
  const std::string link(testsupport::fieldAt(h.table(), added, db::kMonsterLink));
  for (int32_t i = 1; i < h.form.Combo1N.count() && h.form.Text1N2.text() == link; ++i)
    h.form.Combo1N.userSelect(i);
  h.form.Command1.click();
  ASSERT_NE(editor::recordRowText(testsupport::fieldAt(h.table(), added, db::kMonsterLink),
                                  testsupport::fieldAt(h.table(), added, db::kSkillId)),
            written)
      << "the update changed the record";
  EXPECT_EQ(h.form.List1N.entry(added - 1), written);
}

}  // namespace
