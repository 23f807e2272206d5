// The three files as the editor reads them at its start: the tables with their
// columns side by side and the codes' folded index, and the files it refuses.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "db/error_number.h"
#include "db/skill_database.h"
#include "rules/table_reading.h"
#include "sample_folder.h"

namespace {

using testsupport::SampleFolder;

// The FileError that read throws, with its number and reason.
template <class Read>
db::FileError errorOf(Read read) {
  try {
    read();
  } catch (const db::FileError& e) {
    return e;
  }
  ADD_FAILURE() << "the file was taken";
  return db::FileError(0, "");
}

TEST(TableReading, ADatabaseNeedsARecordAfterItsHeader) {
  const SampleFolder headerOnly(0, 3, 4);
  const db::FileError e =
      errorOf([&] { rules::readSkillDatabase(headerOnly / db::kSkillDatabaseFile); });
  EXPECT_EQ(e.number(), db::kInputPastEnd);
  EXPECT_NE(std::string(e.what()).find("見出しの行のほかにレコードがありません"), std::string::npos)
      << e.what();

  for (int32_t records : {1, 7}) {
    const SampleFolder folder(records, 3, 4);
    const rules::LoadedDatabase loaded = rules::readSkillDatabase(folder / db::kSkillDatabaseFile);
    EXPECT_EQ(loaded.table.recordCount(), records + 1);
  }
}

TEST(TableReading, AMonsterTableNeedsARecord) {
  const SampleFolder folder(2, 3, 4);
  testsupport::writeBytes(folder / db::kMonsterTableFile, "");
  const db::FileError e = errorOf([&] { rules::readMonsterTable(folder / db::kMonsterTableFile); });
  EXPECT_EQ(e.number(), db::kInputPastEnd);
  EXPECT_NE(std::string(e.what()).find("mob_stat_db.txt にレコードがひとつもありません"),
            std::string::npos)
      << e.what();
}

// Enough entries that the folded index is built in several parts: every link key
// and skill id finds its own entry, whatever its letter case.
TEST(TableReading, TheColumnsStandSideBySideAndTheCodesFindTheirEntry) {
  for (int32_t monsters : {3, 40000}) {
    SCOPED_TRACE(std::to_string(monsters) + " monsters");
    const SampleFolder folder(2, monsters, 30);
    const db::MonsterTable table = rules::readMonsterTable(folder / db::kMonsterTableFile);
    ASSERT_EQ(table.links.count(), monsters + 1);  // the header's row first
    EXPECT_EQ(table.names->size(), table.links.count());
    EXPECT_EQ(table.ids->size(), table.links.count());
    for (int32_t k = 0; k < table.links.count(); k += 997) {
      const std::string link(table.links.entry(k));
      std::string lower = link;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(table.links.findExact(link), k) << link;
      EXPECT_EQ(table.links.findExact(lower), k) << lower;
    }
  }
  const SampleFolder folder(2, 3, 30);
  const db::SkillNameTable skills = rules::readSkillNameTable(folder / db::kSkillNameTableFile);
  ASSERT_EQ(skills.ids.count(), 30);  // no header in this file
  EXPECT_EQ(skills.names->size(), 30);
  EXPECT_EQ(skills.maxLevels->size(), 30);
  for (int32_t k = 0; k < skills.ids.count(); ++k)
    EXPECT_EQ(skills.ids.findExact(skills.ids.entry(k)), k);
}

}  // namespace
