// A table that holds the file's code page 932 bytes, as a large file is loaded:
// every field reads as the UTF-8 text a decoded table gives, whichever way it is
// read, and a save writes what a save of the decoded table writes.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "db/cp932.h"
#include "db/record_loop.h"
#include "db/skill_database.h"
#include "db_test_support.h"
#include "records_by_number.h"
#include "saved_text.h"
#include "skill_table_peer.h"

namespace {

using db::SkillRecord;
using db::SkillTable;
using dbtest::readBytes;
using dbtest::sjis;
using dbtest::TempDir;
using dbtest::writeBytes;

// Records with ASCII, two-byte and half-width characters, a record over two lines,
// a lone LF, blanks inside items, a character with two codes (0x8790 and 0x81E0,
// "≒"), and no final line end.
const std::string kText =
    "monsterLink,state,skillId,skillLevel,rate,castTime,delay,cancelable,condition,v\r\n"
    "BLUE_MOCHI,IDLE_ST,28,5,1000,0,5000,0,IF_HP,50\r\n"
    "青いモチモチ,idle_st,14,3,500,1000,3000,no_dispel,IF_CONDITION,毒～①\r\n"
    "ｶﾀｶﾅ, ﾓﾁﾓﾁ ,28,11\n10000,0,3600000,NO_DISPEL,0,\"x\r\n";
const std::string kTwoCodes =
    "a,b,c,d,e,f,g,h,i,\x87\x90\r\n" + sjis("LEAF_WORM,緑,1,1,0,0,0,0,0,0");

// The offset of each record's first item in text, as the loader cuts them.
db::RecordStarts startsOf(std::string_view text) {
  db::RecordStarts starts;
  db::forEachRecordIn(
      text, db::kSkillFieldCount,
      [&](const std::string_view* items) {
        starts.add(static_cast<uint32_t>(items[0].data() - text.data()));
      },
      "skill_npc_db.txt");
  return starts;
}

struct Pair {
  SkillTable bytes;    // holds the code page 932 bytes
  SkillTable decoded;  // holds their decoding
};

Pair tablesOf(const std::string& bytes) {
  Pair pair;
  db::SharedText held(bytes);
  pair.bytes.adoptCodePage932Records(held, startsOf(held.view()));
  db::SharedText text(db::cp932::decode(bytes));
  pair.decoded.adoptRecords(text, startsOf(text.view()));
  return pair;
}

TEST(CodePage932Table, ReadsAsTheDecodedTableEveryWay) {
  for (const std::string& bytes : {sjis(kText), kTwoCodes}) {
    Pair t = tablesOf(bytes);
    ASSERT_TRUE(t.bytes.textIsCodePage932());
    ASSERT_FALSE(t.decoded.textIsCodePage932());
    ASSERT_EQ(t.bytes.recordCount(), t.decoded.recordCount());
    for (int32_t record = 1; record <= t.bytes.recordCount(); ++record) {
      SCOPED_TRACE("record " + std::to_string(record));
      EXPECT_EQ(testsupport::recordAt(t.bytes, record), testsupport::recordAt(t.decoded, record));
      EXPECT_EQ(t.bytes.textRecord(t.bytes.idAt(record)), testsupport::recordAt(t.decoded, record));
      const auto all = testsupport::fieldsAt(t.bytes, record);
      for (int field = 0; field < db::kSkillFieldCount; ++field) {
        EXPECT_EQ(testsupport::fieldAt(t.bytes, record, field),
                  testsupport::fieldAt(t.decoded, record, field));
        EXPECT_EQ(t.bytes.textField(t.bytes.idAt(record), field),
                  testsupport::fieldAt(t.decoded, record, field));
        EXPECT_EQ(all[size_t(field)], testsupport::fieldAt(t.decoded, record, field));
        // As the text holds it: the file's bytes.
        EXPECT_EQ(db::cp932::decode(
                      db::SkillTableTextPeer::items(t.bytes, t.bytes.idAt(record))[size_t(field)]),
                  testsupport::fieldAt(t.decoded, record, field));
      }
    }
  }
}

// A record's text, cut as views, is the text's UTF-8 whatever was set since, as
// textRecord gives it; a record appended after the load has no text.
TEST(CodePage932Table, TextFieldsAreTheTextsWhateverWasSet) {
  for (const std::string& bytes : {sjis(kText), kTwoCodes}) {
    Pair t = tablesOf(bytes);
    for (SkillTable* table : {&t.bytes, &t.decoded}) {
      const SkillTable asLoaded = *table;
      SkillRecord other;
      for (int field = 0; field < db::kSkillFieldCount; ++field) other[field] = "別の値";
      for (int32_t record = 1; record <= table->recordCount(); ++record) {
        SCOPED_TRACE("record " + std::to_string(record));
        table->setValues(table->idAt(record), other);
        const auto text = table->textFields(table->idAt(record));
        const SkillRecord whole = table->textRecord(table->idAt(record));
        for (int field = 0; field < db::kSkillFieldCount; ++field) {
          EXPECT_EQ(text[size_t(field)], t.decoded.textRecord(t.decoded.idAt(record))[field]);
          EXPECT_EQ(text[size_t(field)], testsupport::fieldAt(asLoaded, record, field));
          EXPECT_EQ(text[size_t(field)], whole[field]);
        }
      }
      const db::RecordId added = table->appendRecord(other);
      EXPECT_THROW((void)table->textFields(added), std::invalid_argument);
    }
  }
}

// A reader of each record once gets the same values in its own buffer, reused
// from record to record, and leaves the shared decodings alone: a field it read
// decoded is decoded for the table when the table is asked, elsewhere.
TEST(CodePage932Table, ARecordReadOnceIsDecodedIntoTheReadersBuffer) {
  for (const std::string& bytes : {sjis(kText), kTwoCodes}) {
    Pair t = tablesOf(bytes);
    t.bytes.setValues(t.bytes.idAt(2),
                      SkillRecord{"緑", "s", "1", "1", "0", "0", "0", "0", "0", "ポ"});
    t.decoded.setValues(t.decoded.idAt(2),
                        SkillRecord{"緑", "s", "1", "1", "0", "0", "0", "0", "0", "ポ"});
    std::string buffer = "left over";
    for (int32_t record = 1; record <= t.bytes.recordCount(); ++record) {
      SCOPED_TRACE("record " + std::to_string(record));
      const auto read = t.bytes.fieldsDecodedInto(t.bytes.idAt(record), buffer);
      const auto items = db::SkillTableTextPeer::items(t.bytes, t.bytes.idAt(record));
      for (int field = 0; field < db::kSkillFieldCount; ++field) {
        const std::string_view value = read[size_t(field)];
        EXPECT_EQ(value, testsupport::fieldAt(t.decoded, record, field));
        if (t.bytes.heldWhole(t.bytes.idAt(record))) continue;
        const std::string_view item = items[size_t(field)];
        const bool plain = db::cp932::decode(item) == item;
        const bool inBuffer = value.data() >= buffer.data() &&
                              value.data() + value.size() <= buffer.data() + buffer.size();
        // Plain ASCII reads as the text holds it; the rest from the buffer.
        EXPECT_EQ(value.data() == item.data(), plain);
        EXPECT_EQ(inBuffer, !plain && !value.empty());
        if (!plain) {
          EXPECT_NE(testsupport::fieldAt(t.bytes, record, field).data(), value.data());
        }
      }
    }
  }
  // A table of UTF-8 text reads as it stands.
  Pair t = tablesOf(sjis(kText));
  std::string buffer;
  EXPECT_EQ(t.decoded.fieldsDecodedInto(t.decoded.idAt(3), buffer)[0].data(),
            testsupport::fieldsAt(t.decoded, 3)[0].data());
  EXPECT_TRUE(buffer.empty());
}

// A decoded field is decoded once: reading it again, from a copy, or from other
// threads at once gives the same view, which stays valid while the table lives.
TEST(CodePage932Table, AFieldIsDecodedOnceAndItsViewStays) {
  Pair t = tablesOf(sjis(kText));
  const std::string_view first = testsupport::fieldAt(t.bytes, 3, db::kMonsterLink);
  EXPECT_EQ(first, "青いモチモチ");
  const SkillTable copy = t.bytes;
  std::vector<std::string_view> seen(8);
  std::vector<std::thread> readers;
  for (size_t k = 0; k < seen.size(); ++k)
    readers.emplace_back([&, k] {
      for (int32_t record = 1; record <= copy.recordCount(); ++record)
        (void)testsupport::fieldsAt(copy, record);
      seen[k] = testsupport::fieldAt(copy, 3, db::kMonsterLink);
    });
  for (std::thread& reader : readers) reader.join();
  for (std::string_view view : seen) EXPECT_EQ(view.data(), first.data());
  t.bytes.setValues(t.bytes.idAt(4),
                    SkillRecord{"x", "s", "1", "1", "0", "0", "0", "0", "0", "ポ"});
  EXPECT_EQ(first, "青いモチモチ");
  EXPECT_EQ(testsupport::fieldAt(t.bytes, 4, db::kConditionValue), "ポ");
  EXPECT_EQ(t.bytes.textField(t.bytes.idAt(4), db::kState), " ﾓﾁﾓﾁ ");
}

// A save writes what the decoded table's save writes, updated and added records
// too, and a character with two codes with its usual one.
TEST(CodePage932Table, SavesAsTheDecodedTable) {
  for (const std::string& bytes : {sjis(kText), kTwoCodes}) {
    Pair t = tablesOf(bytes);
    for (SkillTable* table : {&t.bytes, &t.decoded}) {
      table->setValues(table->idAt(2), SkillRecord{"緑のモチモチ", "RUSH_ST", "28", "3", "2000",
                                                   "0", "1000", "0", "IF_HP", "呪い～"});
      table->appendRecord(SkillRecord{"x", "s", "1", "1", "0", "0", "0", "0", "0", "ﾎﾟ"});
    }
    EXPECT_EQ(testsupport::savedText(t.bytes), testsupport::savedText(t.decoded));
    TempDir dir;
    db::saveSkillTable(dir / "bytes.txt", t.bytes);
    db::saveSkillTable(dir / "decoded.txt", t.decoded);
    EXPECT_EQ(readBytes(dir / "bytes.txt"), readBytes(dir / "decoded.txt"));
  }
}

// A file large enough to be read over several threads is held as its bytes, reads
// as the same file read in one pass, and saves as it.
TEST(CodePage932Table, ALargeFileIsHeldAsItsBytes) {
  std::string text = kText;
  while (text.size() < (size_t{5} << 20))
    text +=
        "青いモチモチ" + std::to_string(text.size()) + ",IDLE_ST,28,5,1000,0,5000,0,IF_HP,ｽ\r\n";
  TempDir dir;
  writeBytes(dir / "skill_npc_db.txt", sjis(text));
  SkillTable loaded;
  db::loadSkillTable(dir / "skill_npc_db.txt", loaded);
  if (!loaded.textIsCodePage932()) GTEST_SKIP() << "one processor: the file is read in one pass";
  EXPECT_EQ(db::SkillTableTextPeer::text(loaded), sjis(text));
  Pair t = tablesOf(sjis(text));
  ASSERT_EQ(loaded.recordCount(), t.decoded.recordCount());
  for (int32_t record = 1; record <= loaded.recordCount(); record += 997)
    EXPECT_EQ(testsupport::recordAt(loaded, record), testsupport::recordAt(t.decoded, record))
        << record;
  // Saved in blocks, cut between lines: the same bytes as the decoded table's save.
  db::saveSkillTable(dir / "bytes.txt", loaded);
  db::saveSkillTable(dir / "decoded.txt", t.decoded);
  EXPECT_EQ(readBytes(dir / "bytes.txt"), readBytes(dir / "decoded.txt"));
}

}  // namespace
