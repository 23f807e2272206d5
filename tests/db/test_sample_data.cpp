// The sample data generator and the committed example files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "db_test_support.h"
#include "records_by_number.h"
#include "sample_data.h"

namespace {

using dbtest::readBytes;
using dbtest::TempDir;

// The sets collapse repeated values while the counters count every callback, so a set as large as
// its counter means no value came twice.
struct Loaded {
  db::SkillTable skills;
  std::set<std::string> skillIds, monsterLinks;
  std::vector<int> maxLevels;
  int skillNameRecords = 0, monsterRecords = 0;
};

// Fills the given object through references from the callbacks. The counters, sets and levels are
// added to, not reset, so each caller passes a fresh one.
void loadAll(const std::filesystem::path& dir, Loaded& loaded) {
  db::loadSkillTable(dir / db::kSkillDatabaseFile, loaded.skills);
  db::loadSkillNameTable(dir / db::kSkillNameTableFile, [&](auto id, auto, auto maxLevel) {
    loaded.skillIds.emplace(id);
    // std::stoi throws on text that doesn't start with a number, so a header line in the skill
    // name table would end the load here.
    loaded.maxLevels.push_back(std::stoi(std::string(maxLevel)));
    ++loaded.skillNameRecords;
  });
  db::loadMonsterTable(dir / db::kMonsterTableFile, [&](auto, auto link, auto) {
    loaded.monsterLinks.emplace(link);
    ++loaded.monsterRecords;
  });
}

TEST(SampleData, WritesTheThreeFilesTheEditorLoads) {
  TempDir dir;
  // The checks below show what the numbers ask for: 300 skill records, 120 monsters and 80 skill
  // names. The last one is the seed.
  sample::writeSampleData(dir.path(), {300, 120, 80, 5});
  Loaded loaded;
  loadAll(dir.path(), loaded);
  EXPECT_EQ(loaded.skills.recordCount(), 301);  // a header and 300 records
  EXPECT_EQ(loaded.skillNameRecords, 80);       // no header
  EXPECT_EQ(loaded.monsterRecords, 121);        // a header and 120 monsters
  EXPECT_EQ(loaded.skillIds.size(), 80u);       // ids are unique
  // The header's own link item is in the set too, hence 120 + 1.
  EXPECT_EQ(loaded.monsterLinks.size(), 121u);
  for (int level : loaded.maxLevels) {
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 10);
  }
  // Every ordinary record refers to a skill and a monster that exist.
  for (int32_t r = 2 + sample::kEdgeRecords; r <= loaded.skills.recordCount(); ++r) {
    // Record 1 is the header and the edge cases come right after it, so the loop starts behind
    // them; some of those refer to things that don't exist on purpose.
    EXPECT_TRUE(
        loaded.skillIds.count(std::string(testsupport::fieldAt(loaded.skills, r, db::kSkillId))));
    EXPECT_TRUE(loaded.monsterLinks.count(
        std::string(testsupport::fieldAt(loaded.skills, r, db::kMonsterLink))));
  }
  // CR LF after every line, the wave dash 0x8160 and an NEC special inside.
  for (const char* name :
       {db::kSkillDatabaseFile, db::kSkillNameTableFile, db::kMonsterTableFile}) {
    SCOPED_TRACE(name);
    const std::string bytes = readBytes(dir / name);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    size_t lines = 0, crlf = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') ++lines;
      // The test for i > 0 keeps a line feed in the first byte from reading before the string.
      // Equal counts mean that no line feed stands without its carriage return.
      if (bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r') ++crlf;
    }
    EXPECT_EQ(lines, crlf);
  }
  const std::string names = readBytes(dir / db::kSkillNameTableFile);
  EXPECT_NE(names.find("\x81\x60"), std::string::npos);
  EXPECT_NE(names.find("\x87\x40"), std::string::npos);
}

TEST(SampleData, TheFirstRecordsAreTheEdgeCases) {
  const sample::Texts texts = sample::makeSampleTexts({20, 10, 10, 3});
  TempDir dir;
  sample::writeSampleData(dir.path(), {20, 10, 10, 3});
  Loaded loaded;
  loadAll(dir.path(), loaded);
  const db::SkillTable& t = loaded.skills;
  EXPECT_EQ(testsupport::fieldAt(t, 2, db::kState), "idle_st");
  EXPECT_EQ(testsupport::fieldAt(t, 2, db::kCancelable), "no_dispel");
  EXPECT_EQ(testsupport::fieldAt(t, 3, db::kSkillId), "1");
  // The level has to exceed the maximum of the skill the record names. The first skill name record
  // is taken to be that of skill 1.
  EXPECT_GT(std::stoi(std::string(testsupport::fieldAt(t, 3, db::kSkillLevel))),
            loaded.maxLevels[0]);
  EXPECT_EQ(testsupport::fieldAt(t, 4, db::kMonsterLink), sample::kUnknownMonsterLink);
  EXPECT_FALSE(loaded.monsterLinks.count(sample::kUnknownMonsterLink));
  EXPECT_EQ(testsupport::fieldAt(t, 5, db::kState), sample::kUnknownStateCode);
  // Unlike the unknown link in record 4, this one is found among the loaded links, because the
  // monster table's header is loaded as a record.
  EXPECT_EQ(testsupport::fieldAt(t, 6, db::kMonsterLink),
            "monsterLink");  // the monster header's link item
}

TEST(SampleData, TheSameSeedGivesTheSameBytes) {
  const sample::Texts a = sample::makeSampleTexts({200, 50, 30, 9});
  const sample::Texts b = sample::makeSampleTexts({200, 50, 30, 9});
  // Differs from the other two in the seed alone, so a changed skill database can come from
  // nothing else.
  const sample::Texts c = sample::makeSampleTexts({200, 50, 30, 10});
  EXPECT_EQ(a.skillDatabase, b.skillDatabase);
  EXPECT_EQ(a.skillNames, b.skillNames);
  EXPECT_EQ(a.monsters, b.monsters);
  EXPECT_NE(a.skillDatabase, c.skillDatabase);
}

// The committed examples load, and save-all writes the skill database back unchanged.
TEST(Examples, LoadAndSaveBackByteForByte) {
  // The folder comes from a macro that the build has to define.
  const std::filesystem::path examples = SKILLDB_EXAMPLES_DIR;
  Loaded loaded;
  loadAll(examples, loaded);
  // Keeps the comparison below from passing on an empty or nearly empty example.
  EXPECT_GT(loaded.skills.recordCount(), 100);
  TempDir dir;
  // Saved into the temporary folder, so the committed file stays as it is and serves as the
  // expected bytes.
  db::saveSkillTable(dir / db::kSkillDatabaseFile, loaded.skills);
  EXPECT_EQ(readBytes(dir / db::kSkillDatabaseFile), readBytes(examples / db::kSkillDatabaseFile));
}

}  // namespace
