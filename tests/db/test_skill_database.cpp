// The skill database on real files: load, save-all, append, and the value checks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "db/error_number.h"
#include "db/record_loop.h"
#include "db/skill_database.h"
#include "db_test_support.h"
#include "records_by_number.h"
#include "saved_text.h"
#include "skill_table_peer.h"

namespace {

using db::FileError;
using db::SkillRecord;
using db::SkillTable;
using dbtest::errorOf;
using dbtest::listDirectory;
using dbtest::readBytes;
using dbtest::sjis;
using dbtest::TempDir;
using dbtest::writeBytes;
using testsupport::heldWholeRecords;

// Loads file into table; the link key and skill id of each record, in file order.
std::vector<std::string> load(const std::filesystem::path& file, SkillTable& table) {
  // A failed load throws out of this helper, so a caller under errorOf gets the error number and
  // no rows are built from a half-read file.
  db::loadSkillTable(file, table);
  std::vector<std::string> rows;
  // Records are numbered from one, so the loop includes recordCount() itself; for an empty table
  // it does not run and the result is empty.
  for (int32_t record = 1; record <= table.recordCount(); ++record)
    rows.push_back(std::string(testsupport::fieldAt(table, record, db::kMonsterLink)) + "  " +
                   std::string(testsupport::fieldAt(table, record, db::kSkillId)));
  return rows;
}

// A file already in the form save writes: Japanese text, the wave dash 0x8160, an
// NEC special, small-letter codes, a state of no choice, a quote inside an item.
const std::string kSaveForm =
    "//"
    "monsterLink,state,skillId,skillLevel,rate,castTime,delay,cancelable,condition,"
    "conditionValue\r\n"
    "BLUE_MOCHI,IDLE_ST,28,5,1000,0,5000,0,IF_HP,50\r\n"
    "MOON_HARE,idle_st,14,3,500,1000,3000,no_dispel,IF_CONDITION,毒～①\r\n"
    "TUSK_FIGHTER,WALK_ST,28,11,10000,0,3600000,NO_DISPEL,0,\"x\r\n";

// Builds a ten-field record from its first and last fields, with fixed filler in the eight
// between. Tests choose the link to recognise the record and the value to try a text, then compare
// the stored record with a second call given the same arguments.
SkillRecord values(std::string link, std::string value) {
  return {std::move(link), "RUSH_ST",       "28", "3", "2000", "0", "1000", "0",
          "IF_HP",         std::move(value)};
}

// The line that starts with // is not skipped by the loader: it becomes record 1 with its slashes
// kept, so the first line of data is record 2.
TEST(LoadSkillTable, ThreeLinesAreThreeRecordsAndThreeRows) {
  TempDir dir;
  // The cut is searched for in the converted bytes, because offsets differ between the encodings:
  // 毒～① takes nine bytes in UTF-8 but six in code page 932, so a position found in kSaveForm would
  // lie three bytes too far.
  writeBytes(dir / "skill_npc_db.txt", sjis(kSaveForm).substr(0, sjis(kSaveForm).rfind("TUSK")));
  SkillTable table;
  EXPECT_EQ(
      load(dir / "skill_npc_db.txt", table),
      (std::vector<std::string>{"//monsterLink  skillId", "BLUE_MOCHI  28", "MOON_HARE  14"}));
  EXPECT_EQ(table.recordCount(), 3);
  EXPECT_EQ(testsupport::fieldAt(table, 3, db::kConditionValue), "毒～①");
  EXPECT_EQ(
      testsupport::recordAt(table, 2),
      (SkillRecord{"BLUE_MOCHI", "IDLE_ST", "28", "5", "1000", "0", "5000", "0", "IF_HP", "50"}));
}

// Items are counted across line ends, ten to a record, and a remainder at the end of the file
// fails the load. After the ten of the header, 4 + 6 items make one record; 11 + 10 make two and
// leave one item over; 11 + 9 make two again, the last of them beginning at the eleventh item, B.
TEST(LoadSkillTable, RecordsAreTenItemsWhereverTheLinesEnd) {
  struct Case {
    const char* name;
    std::string text;
    int number;  // 0: loads
    int records;
    // Compared only when the case loads; it shows at which item the last group of ten began.
    const char* lastLink;
  };
  const std::string header = "h1,h2,h3,h4,h5,h6,h7,h8,h9,h10\r\n";
  // The header is record 1, so a case that loads has one record more than its data makes. A blank
  // line at the end counts as one empty item, which opens a record the file cannot finish, while a
  // missing final line end costs nothing.
  const Case cases[] = {
      {"four items, then six", header + "A,IDLE_ST,1,1\r\n0,0,0,0,0,0\r\n", 0, 2, "A"},
      {"eleven items, then ten", header + "A,s,1,1,0,0,0,0,0,0,EXTRA\r\nB,s,1,1,0,0,0,0,0,0\r\n",
       db::kInputPastEnd, 0, ""},
      {"eleven, then nine: shifted", header + "A,s,1,1,0,0,0,0,0,0,B\r\ns,1,1,0,0,0,0,0,0\r\n", 0,
       3, "B"},
      {"a blank line at the end", header + "A,s,1,1,0,0,0,0,0,0\r\n\r\n", db::kInputPastEnd, 0, ""},
      {"one item too few", header + "A,s,1,1,0,0,0,0,0\r\n", db::kInputPastEnd, 0, ""},
      {"no final line end", header + "A,s,1,1,0,0,0,0,0,0", 0, 2, "A"},
      {"not code page 932", header + "A,s,1,1,0,0,0,0,0,\x80\r\n", db::kNotCodePage932, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeBytes(dir / "skill_npc_db.txt", c.text);
    SkillTable table;
    // errorOf gives 0 when nothing was thrown, which is why 0 in the table stands for a load that
    // succeeds.
    int number = errorOf([&] { load(dir / "skill_npc_db.txt", table); });
    EXPECT_EQ(number, c.number);
    if (number == 0) {
      EXPECT_EQ(table.recordCount(), c.records);
      EXPECT_EQ(testsupport::fieldAt(table, table.recordCount(), db::kMonsterLink), c.lastLink);
    }
  }
}

TEST(LoadSkillTable, AMissingOrUnreadableFileHasItsNumber) {
  TempDir dir;
  SkillTable table;
  EXPECT_EQ(errorOf([&] { load(dir / "skill_npc_db.txt", table); }), db::kFileNotFound);
  // A folder under the file's name exists but cannot be read as a file, so the same path now gives
  // the access error instead of the not-found one.
  std::filesystem::create_directory(dir / "skill_npc_db.txt");
  EXPECT_EQ(errorOf([&] { load(dir / "skill_npc_db.txt", table); }), db::kFileAccess);
}

// Rows go out as records are read, in file order; the table changes only when
// the whole file has loaded.
TEST(LoadSkillTable, AFailedLoadLeavesTheTable) {
  TempDir dir;
  writeBytes(dir / "good.txt", sjis(kSaveForm));
  // The first record is complete and the second stops after two of its ten items, so the loader
  // has already read a good record when it fails. That record must not show up in the table.
  writeBytes(dir / "bad.txt", "A,s,1,1,0,0,0,0,0,0\r\nB,s\r\n");
  SkillTable table;
  load(dir / "good.txt", table);
  EXPECT_EQ(errorOf([&] { db::loadSkillTable(dir / "bad.txt", table); }), db::kInputPastEnd);
  EXPECT_EQ(table.recordCount(), 4);
  EXPECT_EQ(testsupport::fieldAt(table, 4, db::kMonsterLink), "TUSK_FIGHTER");
}

// Follows one table through its access rules: records count from one, fields from zero, and a
// record that was set is held whole while its neighbours are still read from the loaded text.
TEST(SkillTableAccess, RecordsAreNumberedFromOne) {
  TempDir dir;
  writeBytes(dir / "t.txt", sjis(kSaveForm));
  SkillTable table;
  load(dir / "t.txt", table);
  EXPECT_EQ(testsupport::fieldAt(table, 1, db::kMonsterLink), "//monsterLink");
  // The unpaired quote at the start of the item comes back as part of the value; loading neither
  // strips it nor looks for its partner.
  EXPECT_EQ(testsupport::fieldAt(table, 4, db::kConditionValue), "\"x");
  // With four records and ten fields the valid ranges are 1 to 4 and 0 to 9. The calls try record
  // 0, record 5 and field 10, the nearest numbers outside.
  EXPECT_THROW(testsupport::fieldAt(table, 0, 0), std::out_of_range);
  EXPECT_THROW(testsupport::fieldAt(table, 5, 0), std::out_of_range);
  EXPECT_THROW(testsupport::fieldAt(table, 1, 10), std::out_of_range);
  // Passes whether idAt or setValues is the one that refuses record 5; the test needs the
  // statement as a whole to throw.
  EXPECT_THROW(table.setValues(table.idAt(5), values("A", "1")), std::out_of_range);

  table.setValues(table.idAt(3), values("青いモチモチ", "①"));
  // heldWhole gives a record only where one was set or added, and null where the fields still come
  // from the loaded text. Record 2 was not touched, so it has none.
  EXPECT_NE(table.heldWhole(table.idAt(3)), nullptr);
  EXPECT_EQ(table.heldWhole(table.idAt(2)), nullptr);
  EXPECT_EQ(testsupport::fieldAt(table, 3, db::kMonsterLink), "青いモチモチ");
  EXPECT_EQ(testsupport::recordAt(table, 3), values("青いモチモチ", "①"));
  EXPECT_EQ(testsupport::fieldAt(table, 4, db::kMonsterLink),
            "TUSK_FIGHTER");  // its neighbours stay
  EXPECT_EQ(heldWholeRecords(table), (std::vector<int32_t>{3}));
  table.clear();
  EXPECT_EQ(table.recordCount(), 0);
}

// A copy (the snapshot a save writes from) shares the loaded text; updates on
// either side stay on that side.
TEST(SkillTableAccess, ACopySharesTheTextAndKeepsItsOwnUpdates) {
  TempDir dir;
  writeBytes(dir / "t.txt", sjis(kSaveForm));
  SkillTable table;
  load(dir / "t.txt", table);
  // Set before the copy is made, so both sides start with this version of record 2 and the later
  // change to B must not reach the copy.
  table.setValues(table.idAt(2), values("A", "1"));
  const SkillTable copy = table;
  // Equal data pointers, not just equal contents, prove that the loaded text was not duplicated
  // for the copy.
  EXPECT_EQ(db::SkillTableTextPeer::text(copy).data(), db::SkillTableTextPeer::text(table).data());
  table.setValues(table.idAt(2), values("B", "2"));
  table.setValues(table.idAt(3), values("C", "3"));
  EXPECT_EQ(testsupport::recordAt(copy, 2), values("A", "1"));
  // Record 3 was set in the table after the copy was made, so in the copy it must still be read
  // from the shared text.
  EXPECT_EQ(copy.heldWhole(copy.idAt(3)), nullptr);
  EXPECT_EQ(testsupport::recordAt(table, 2), values("B", "2"));
}

// The records held whole are shared by the copies too, until one side changes any:
// then that side alone holds its change, whichever change it is, on either side.
TEST(SkillTableAccess, ACopySharesTheRecordsHeldWholeUntilASideChangesOne) {
  TempDir dir;
  writeBytes(dir / "t.txt", sjis(kSaveForm));
  SkillTable loaded;
  load(dir / "t.txt", loaded);
  loaded.setValues(loaded.idAt(2), values("A", "1"));
  // One entry for each way of changing a table that the test covers. Each works on record 2, which
  // is already held whole, on record 3, which is not, or on the table as a whole.
  const struct {
    const char* name;
    std::function<void(SkillTable&)> change;
  } changes[] = {
      {"a record set", [](SkillTable& t) { t.setValues(t.idAt(3), values("C", "3")); }},
      {"a record given its text back", [](SkillTable& t) { t.giveTextBack(t.idAt(2)); }},
      {"a record appended", [](SkillTable& t) { t.appendRecord(values("D", "4")); }},
      {"cleared", [](SkillTable& t) { t.clear(); }},
  };
  for (const auto& c : changes) {
    // Sharing has to hold in both directions: a change in the original must not leak into the
    // copy, nor one in the copy into the original.
    for (const bool changeTheCopy : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (changeTheCopy ? " in the copy" : " in the table"));
      // Starting again from loaded undoes the change of the round before. loaded shares the same
      // records too, and is the reference for the checks below, so it must not be changed itself.
      SkillTable table = loaded;
      SkillTable copy = table;
      // The same address on both sides shows the records really are shared before the change;
      // without this the checks below would also pass for a full copy.
      EXPECT_EQ(copy.heldWhole(copy.idAt(2)), table.heldWhole(table.idAt(2))) << "shared";
      SkillTable& changed = changeTheCopy ? copy : table;
      const SkillTable& kept = changeTheCopy ? table : copy;
      c.change(changed);
      // The unchanged side keeps its four records even when the other side was appended to or
      // cleared, and still holds record 2 alone as a whole record.
      EXPECT_EQ(kept.recordCount(), loaded.recordCount());
      EXPECT_EQ(heldWholeRecords(kept), std::vector<int32_t>{2});
      EXPECT_EQ(testsupport::recordAt(kept, 2), values("A", "1"));
      EXPECT_EQ(testsupport::recordAt(kept, 3), testsupport::recordAt(loaded, 3));
    }
  }
}

// Records in the text as the load holds them are written as one line each, with
// CR LF, whatever their line ends were.
TEST(SkillTableAccess, ALoadedTableSavesEachRecordAsOneLine) {
  TempDir dir;
  // The second record ends in a lone LF, so the expected text differs from the input there by one
  // added CR.
  writeBytes(dir / "t.txt", "a,1,2,3,4,5,6,7,8,9\r\nb,1,2,3,4,5,6,7,8,9\nc,1,2,3,4,5,6,7,8,9\r\n");
  SkillTable all;
  load(dir / "t.txt", all);
  EXPECT_EQ(testsupport::savedText(all),
            "a,1,2,3,4,5,6,7,8,9\r\nb,1,2,3,4,5,6,7,8,9\r\nc,1,2,3,4,5,6,7,8,9\r\n");

  // A record added after the load is kept whole, beside the text.
  all.appendRecord(SkillRecord{"x", "s", "1", "1", "0", "0", "0", "0", "0", "ポ"});
  EXPECT_EQ(testsupport::fieldAt(all, 4, db::kConditionValue), "ポ");
  EXPECT_EQ(testsupport::savedText(all),
            "a,1,2,3,4,5,6,7,8,9\r\nb,1,2,3,4,5,6,7,8,9\r\nc,1,2,3,4,5,6,7,8,9\r\n"
            "x,s,1,1,0,0,0,0,0,ポ\r\n");
}

// Beyond the bytes, a save has to keep the file's permissions and leave no other file behind in
// the folder.
TEST(SaveSkillTable, AFreshLoadInSaveFormIsWrittenBackByteForByte) {
  TempDir dir;
  const std::string bytes = sjis(kSaveForm);
  writeBytes(dir / "skill_npc_db.txt", bytes);
  ::chmod((dir / "skill_npc_db.txt").c_str(), 0640);
  SkillTable table;
  load(dir / "skill_npc_db.txt", table);
  db::saveSkillTable(dir / "skill_npc_db.txt", table);
  EXPECT_EQ(readBytes(dir / "skill_npc_db.txt"), bytes);
  struct stat status {};
  ::stat((dir / "skill_npc_db.txt").c_str(), &status);
  // st_mode also carries the file type, so the mask keeps just the permission bits; 0640 was
  // chosen to be told apart from the usual default of 0644.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(listDirectory(dir.path()), "skill_npc_db.txt");
}

TEST(SaveSkillTable, WritesOneLineARecordWithCrLf) {
  TempDir dir;
  // Split records, a lone LF, blanks around items, no final line end.
  writeBytes(dir / "t.txt",
             sjis("h1,h2,h3,h4,h5\nh6,h7,h8,h9,h10\r\n A ,s,1,1,0,0,0,0,0,青いモチモチ"));
  SkillTable table;
  load(dir / "t.txt", table);
  db::saveSkillTable(dir / "t.txt", table);
  // The LF after h5 has become a comma because it stood inside a record. The blanks around A
  // belong to the item and are kept.
  EXPECT_EQ(readBytes(dir / "t.txt"),
            sjis("h1,h2,h3,h4,h5,h6,h7,h8,h9,h10\r\n A ,s,1,1,0,0,0,0,0,青いモチモチ\r\n"));
}

TEST(SaveSkillTable, DuplicateCodesAreWrittenWithTheirUsualCode) {
  // 0x8790 (NEC row 13) and 0x81E0 are the same character "≒"; it is written
  // back with the code iconv gives it, so the text, not the byte, survives.
  TempDir dir;
  // Raw bytes instead of sjis(), so that the test itself decides which of the two codes the file
  // holds.
  writeBytes(dir / "t.txt", "a,b,c,d,e,f,g,h,i,\x87\x90\r\n");
  SkillTable table;
  load(dir / "t.txt", table);
  db::saveSkillTable(dir / "t.txt", table);
  EXPECT_EQ(readBytes(dir / "t.txt"), "a,b,c,d,e,f,g,h,i,\x81\xE0\r\n");
}

TEST(SaveSkillTable, WritesUpdatedRecordsInTheirPlace) {
  TempDir dir;
  writeBytes(dir / "t.txt", sjis(kSaveForm));
  SkillTable table;
  load(dir / "t.txt", table);
  table.setValues(table.idAt(3), values("緑のモチモチ", "呪い～"));
  db::saveSkillTable(dir / "t.txt", table);
  // The expected text is edited as UTF-8 and converted as a whole afterwards. The old line is
  // replaced without its line end, so the CR LF stays and the lines around it must match byte for
  // byte.
  std::string expected = kSaveForm;
  const std::string oldLine = "MOON_HARE,idle_st,14,3,500,1000,3000,no_dispel,IF_CONDITION,毒～①";
  expected.replace(expected.find(oldLine), oldLine.size(),
                   "緑のモチモチ,RUSH_ST,28,3,2000,0,1000,0,IF_HP,呪い～");
  EXPECT_EQ(readBytes(dir / "t.txt"), sjis(expected));
  EXPECT_EQ(table.recordCount(), 4);  // the save changes nothing in memory
}

// A comma or line break would split the value into more items, and a leading quote is refused as
// well. The last case is U+301C, which has no code here, although it looks like the U+FF5E in
// kSaveForm, which has one.
TEST(SaveSkillTable, RefusesAnUpdatedValueThatWouldNotReadBack) {
  const std::pair<std::string, int> cases[] = {
      {"a,b", db::kUnwritableValue},        {"a\r\nb", db::kUnwritableValue},
      {"\"quoted\"", db::kUnwritableValue}, {"price €5", db::kNotEncodable},
      {"wave 〜", db::kNotEncodable},
  };
  for (const auto& [value, number] : cases) {
    SCOPED_TRACE(value);
    TempDir dir;
    writeBytes(dir / "t.txt", sjis(kSaveForm));
    SkillTable table;
    load(dir / "t.txt", table);
    // setValues takes the value without checking it; the refusal comes from the save.
    table.setValues(table.idAt(2), values("BLUE_MOCHI", value));
    std::string message;
    EXPECT_EQ(errorOf([&] { db::saveSkillTable(dir / "t.txt", table); }, &message), number);
    // The header counts as record 1, so the first line of data is reported as record 2.
    EXPECT_NE(message.find("record 2"), std::string::npos) << message;
    EXPECT_EQ(readBytes(dir / "t.txt"), sjis(kSaveForm));
  }
}

TEST(SaveSkillTable, AFailedSaveLeavesTheOldBytes) {
  TempDir dir;
  const std::string bytes = sjis(kSaveForm);
  writeBytes(dir / "t.txt", bytes);
  SkillTable table;
  load(dir / "t.txt", table);
  // Twenty thousand digits make the new contents far larger than the 4096 bytes allowed below, so
  // the write has to fail part of the way.
  table.setValues(table.idAt(2), values("BLUE_MOCHI", std::string(20000, '9')));
  {
    dbtest::FileSizeLimit limit(4096);  // the new file does not fit
    EXPECT_EQ(errorOf([&] { db::saveSkillTable(dir / "t.txt", table); }), db::kDiskFull);
  }
  EXPECT_EQ(readBytes(dir / "t.txt"), bytes);
  // A listing with one name shows that the failed save also removed whatever it had begun to
  // write.
  EXPECT_EQ(listDirectory(dir.path()), "t.txt");

  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(errorOf([&] { db::saveSkillTable(dir / "folder", table); }), db::kFileAccess);
}

TEST(SaveSkillTable, AReadOnlyFileOrFolderKeepsTheOldBytes) {
  // Root is not bound by permission bits, so the refusals below can be seen only from an ordinary
  // user.
  dbtest::asUnprivilegedUser([] {
    TempDir dir;
    const std::string bytes = sjis(kSaveForm);
    writeBytes(dir / "t.txt", bytes);
    SkillTable table;
    load(dir / "t.txt", table);
    table.setValues(table.idAt(2), values("BLUE_MOCHI", "1"));
    ::chmod((dir / "t.txt").c_str(), 0444);
    // POSIX lets a file of mode 0444 be replaced by anyone who may write to its folder, so this
    // refusal has to come from the file's own mode.
    EXPECT_EQ(errorOf([&] { db::saveSkillTable(dir / "t.txt", table); }), db::kFileAccess);
    ::chmod((dir / "t.txt").c_str(), 0644);
    ::chmod(dir.path().c_str(), 0555);
    // Now the file is writable but its folder is not, so no new file can be created beside it. The
    // folder's mode is restored afterwards so that its entries can be removed again.
    EXPECT_EQ(errorOf([&] { db::saveSkillTable(dir / "t.txt", table); }), db::kFileAccess);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(readBytes(dir / "t.txt"), bytes);
  });
}

TEST(AppendSkillRecord, AddsOneLineThatReloadsAsTheLastRecord) {
  TempDir dir;
  writeBytes(dir / "t.txt", sjis(kSaveForm));
  SkillTable table;
  load(dir / "t.txt", table);
  db::appendSkillRecord(dir / "t.txt", values("青いモチモチ", "①～"));
  EXPECT_EQ(readBytes(dir / "t.txt"),
            sjis(kSaveForm + "青いモチモチ,RUSH_ST,28,3,2000,0,1000,0,IF_HP,①～\r\n"));
  EXPECT_EQ(table.recordCount(), 4);  // the table in memory is not changed

  // The append went to the file alone, so a second table is loaded to see the new record; the
  // first one still has four.
  SkillTable reloaded;
  std::vector<std::string> rows = load(dir / "t.txt", reloaded);
  EXPECT_EQ(reloaded.recordCount(), 5);
  EXPECT_EQ(testsupport::recordAt(reloaded, 5), values("青いモチモチ", "①～"));
  EXPECT_EQ(rows.back(), "青いモチモチ  28");
}

TEST(AppendSkillRecord, StartsANewLineAfterAnOpenLastLine) {
  TempDir dir;
  // Without a line break put in first, the new link would run into the last item as h10A. That
  // leaves 19 items, one short of two records, and the load would fail.
  writeBytes(dir / "t.txt", "h1,h2,h3,h4,h5,h6,h7,h8,h9,h10");
  db::appendSkillRecord(dir / "t.txt", values("A", "1"));
  SkillTable table;
  load(dir / "t.txt", table);
  EXPECT_EQ(table.recordCount(), 2);
  EXPECT_EQ(testsupport::recordAt(table, 2), values("A", "1"));
}

TEST(AppendSkillRecord, RefusedValuesWriteNothing) {
  const std::pair<std::string, int> cases[] = {
      {"1,2", db::kUnwritableValue}, {"1\n2", db::kUnwritableValue}, {"1\r", db::kUnwritableValue},
      {"\"1", db::kUnwritableValue}, {"😀", db::kNotEncodable},       {"€", db::kNotEncodable},
  };
  for (const auto& [value, number] : cases) {
    SCOPED_TRACE(value);
    TempDir dir;
    writeBytes(dir / "t.txt", sjis(kSaveForm));
    std::string message;
    EXPECT_EQ(errorOf([&] { db::appendSkillRecord(dir / "t.txt", values("A", value)); }, &message),
              number);
    // values() puts the tried text in the last field, so the message has to name that one.
    EXPECT_NE(message.find("conditionValue"), std::string::npos) << message;
    EXPECT_EQ(readBytes(dir / "t.txt"), sjis(kSaveForm));
  }
}

TEST(AppendSkillRecord, AFailedAppendLeavesTheOldBytes) {
  TempDir dir;
  const std::string bytes = sjis(kSaveForm);
  writeBytes(dir / "t.txt", bytes);
  {
    // The new line is 51 bytes long and ten of them fit, just A,RUSH_ST, and its comma. Any part
    // that reached the file has to be gone again after the error.
    dbtest::FileSizeLimit limit(bytes.size() + 10);  // part of the line fits
    EXPECT_EQ(errorOf([&] { db::appendSkillRecord(dir / "t.txt", values("A", "12345678901234")); }),
              db::kDiskFull);
  }
  EXPECT_EQ(readBytes(dir / "t.txt"), bytes);
}

// Plainly writable: printable ASCII, no comma, no leading quote; such a value has
// no reason, and one that is not plainly writable is left to unwritableReason.
TEST(UnwritableReason, PlainlyWritableValuesHaveNoReason) {
  // The value with a NUL is built with an explicit length, because a plain literal would end at
  // the NUL and test "a" instead.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"IF_HP", true},
      {" 50 ", true},
      {"a\"b\"", true},
      {"~ !", true},
      {"\\", true},
      {"a,b", false},
      {",", false},
      {"\"a", false},
      {"a\rb", false},
      {"a\nb", false},
      {"\tx", false},
      {std::string("a\0b", 3), false},
      {"\x1F", false},
      {"del\x7F", false},
      {"青", false},  // writable, but not plainly
      {"ab\xFF", false},
      {"\x80", false},
  };
  for (const auto& [value, plain] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(db::isPlainlyWritable(value), plain);
    // Checked in one direction only: 青 is not plainly writable and still has no reason against it.
    if (plain) {
      EXPECT_EQ(db::unwritableReason(value), "");
    }
  }
}

// The reasons are Japanese, and each case gives a part that must occur: the word for comma, line
// break or double quote, a control character by name or code point, or the character itself in
// brackets. The byte 0xFF is no valid UTF-8 and cannot be shown, so its reason is a general one.
TEST(UnwritableReason, NamesWhatALineCannotCarry) {
  const std::pair<std::string, const char*> cases[] = {
      {"", ""},
      {"IF_HP", ""},
      {" 50 ", ""},
      {"青いモチモチ～①", ""},
      {"a\"b\"", ""},  // a quote inside is an ordinary character
      {"a,b", "カンマ"},
      {"a\rb", "改行"},
      {"a\nb", "改行"},
      {"a\tb", "制御文字(タブ)"},
      {std::string("a\0b", 3), "制御文字(NUL)"},
      {"\x1F", "制御文字(U+001F)"},
      {"del\x7F", "制御文字(U+007F)"},
      {"\x1B[0m", "制御文字(U+001B)"},
      {"~ \x20", ""},  // the last printable character and the blank stay
      {"\"a", "二重引用符"},
      {"price €5", "「€」"},
      {"smile 😀", "「😀」"},
      {"〜", "「〜」"},
      {"ab\xFF", "書けない文字"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    const std::string reason = db::unwritableReason(value);
    // An empty expectation needs its own comparison, since find("") succeeds at position 0 in any
    // string and would let a wrong reason pass.
    if (*expected == '\0') {
      EXPECT_EQ(reason, "");
    } else {
      EXPECT_NE(reason.find(expected), std::string::npos) << reason;
    }
  }
}

}  // namespace
