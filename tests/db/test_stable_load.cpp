// A load that another program's writing cannot fool: a file that changes while
// it is read is read again, and reported when it keeps changing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "db/identify_file.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "db/stable_read.h"
#include "db_test_support.h"
#include "records_by_number.h"
#include "writer_between_pieces.h"

namespace {

using dbtest::errorOf;
using dbtest::readBytes;
using dbtest::TempDir;
using dbtest::writeBytes;
using testsupport::WriterBetweenPieces;

// Holds two records, the header line and BLUE_MOCHI; the tests below change the file from this
// starting point.
const std::string kDatabase =
    "//"
    "monsterLink,state,skillId,skillLevel,rate,castTime,delay,cancelable,condition,"
    "conditionValue\r\n"
    "BLUE_MOCHI,IDLE_ST,28,5,1000,0,5000,0,IF_HP,50\r\n";
// Ten items, the last one empty after the final comma. The first 18 characters end right after
// IDLE_ST and its comma, which is where the two-step case cuts the line.
const std::string kAppended = "MOON_HARE,IDLE_ST,14,3,500,1000,3000,0,0,\r\n";

// Rewrites the whole file with the old bytes and the new ones, so the file must already exist.
void appendTo(const std::filesystem::path& file, std::string_view bytes) {
  writeBytes(file, readBytes(file) + std::string(bytes));
}

struct Loaded {
  std::vector<std::string> rows;
  db::SkillTable table;
  db::FileIdentity identity;
  int readings = 0;
};

// Loads through readUntilStable and counts how often the reading is run. The callback returns the
// identity that loadSkillTable reports, and the rows are taken from the table only after a reading
// was accepted, so they show nothing of a discarded one.
Loaded loadStably(const std::filesystem::path& file) {
  Loaded loaded;
  loaded.identity = db::readUntilStable([&] {
    ++loaded.readings;
    return db::loadSkillTable(file, loaded.table);
  });
  for (int32_t record = 1; record <= loaded.table.recordCount(); ++record)
    loaded.rows.emplace_back(testsupport::fieldAt(loaded.table, record, db::kMonsterLink));
  return loaded;
}

TEST(StableLoad, AFileChangedWhileReadIsReadAgainAndTheLastReadingIsKept) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  const auto other = dir / "other.txt";
  // Each writer acts on the call numbers it is given, counted from one, and then leaves the file
  // alone, so a later reading can succeed.
  const struct {
    const char* what;
    std::function<void(int call)> writer;
    std::vector<std::string> rows;
  } cases[] = {
      {"a line appended",
       [&](int call) {
         if (call == 1) appendTo(file, kAppended);
       },
       {"//monsterLink", "BLUE_MOCHI", "MOON_HARE"}},
      {"a last line still being written, in two steps",
       [&](int call) {
         if (call == 1) appendTo(file, kAppended.substr(0, 18));
         if (call == 2) appendTo(file, kAppended.substr(18));
       },
       {"//monsterLink", "BLUE_MOCHI", "MOON_HARE"}},
      {"another file put in its place",
       [&](int call) {
         if (call != 1) return;
         // Keeps the header line and puts MOON_HARE where BLUE_MOCHI was. The file is finished
         // under another name first, so the rename swaps it in at once.
         writeBytes(other, kDatabase.substr(0, kDatabase.find("BLUE_MOCHI")) + kAppended);
         std::filesystem::rename(other, file);
       },
       {"//monsterLink", "MOON_HARE"}},
      {"its time changed, bytes kept",
       [&](int call) {
         // The contents stay the same, but a new modification time alone must cause a second
         // reading.
         if (call == 1) testsupport::setModificationTime(file, 1000);
       },
       {"//monsterLink", "BLUE_MOCHI"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the file before the writer is set up, so each case starts from the same two
    // records.
    writeBytes(file, kDatabase);
    const WriterBetweenPieces writer(c.writer);
    const Loaded loaded = loadStably(file);
    EXPECT_EQ(loaded.rows, c.rows);
    EXPECT_EQ(loaded.table.recordCount(), static_cast<int32_t>(c.rows.size()));
    EXPECT_EQ(loaded.readings, 2);
    // The identity returned must be that of the file as it stands after the change, not as it was
    // at the first reading.
    EXPECT_EQ(loaded.identity, db::identifyFile(file));
  }
}

TEST(StableLoad, AFileThatKeepsChangingIsReportedAfterAFewReadings) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  writeBytes(file, kDatabase);
  // The writer captures this path by reference, so assigning it another file further down
  // redirects the same writer.
  std::filesystem::path changing = file;
  // Each call sets a different time, so the file never looks settled.
  const WriterBetweenPieces writer(
      [&](int call) { testsupport::setModificationTime(changing, 1000 + call); });
  int readings = 0;
  std::string message;
  EXPECT_EQ(errorOf(
                [&] {
                  db::readUntilStable([&] {
                    ++readings;
                    db::SkillTable table;
                    return db::loadSkillTable(file, table);
                  });
                },
                &message),
            db::kFileChanged);
  // The count shows that the retries stop at the limit instead of going on while the file changes.
  EXPECT_EQ(readings, db::kReadAttempts);
  EXPECT_NE(message.find("skill_npc_db.txt changed while it was read"), std::string::npos)
      << message;

  // Each reader on its own tells the change, the reference tables' too.
  EXPECT_EQ(errorOf([&] { db::identifyFile(file); }), db::kFileChanged);
  changing = dir / "skillnametable.dat";
  writeBytes(changing, "28,Heal,10\r\n");
  EXPECT_EQ(errorOf([&] { db::loadSkillNameTable(changing, [](auto...) {}); }), db::kFileChanged);
}

TEST(StableLoad, AFailureOtherThanAChangeIsNotReadAgain) {
  TempDir dir;
  // The added blank line is an empty item that opens a third record and cannot fill it. Another
  // reading would find the same bytes, so the error has to come out after the first.
  writeBytes(dir / "skill_npc_db.txt", kDatabase + "\r\n");
  int readings = 0;
  EXPECT_EQ(errorOf([&] {
              db::readUntilStable([&] {
                ++readings;
                db::SkillTable table;
                return db::loadSkillTable(dir / "skill_npc_db.txt", table);
              });
            }),
            db::kInputPastEnd);
  EXPECT_EQ(readings, 1);
}

}  // namespace
