// Reading files whole, record by record, and appending lines, on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "db/error_number.h"
#include "db/file_writer.h"
#include "db/record_loop.h"
#include "db/skill_database.h"
#include "db_test_support.h"

namespace {

using db::FileError;
using dbtest::errorOf;
using dbtest::readBytes;
using dbtest::sjis;
using dbtest::TempDir;
using dbtest::writeBytes;

TEST(ReadDecodedFile, DecodesTheWholeFile) {
  TempDir dir;
  writeBytes(dir / "t.txt", sjis("青いモチモチ,～,①\r\n"));
  EXPECT_EQ(dbtest::readDecodedFile(dir / "t.txt"), "青いモチモチ,～,①\r\n");
}

TEST(ReadDecodedFile, FailuresCarryTheirNumberAndNameTheFile) {
  TempDir dir;
  // The reported position counts bytes from zero: "ok," takes 0 to 2, the two-byte character 3 and
  // 4, the comma 5, so 0x80 stands at 6. Counted in decoded characters it would be 5.
  writeBytes(dir / "bad.txt", "ok,\x82\xA0,\x80,x\r\n");
  std::filesystem::create_directory(dir / "folder.txt");
  struct Case {
    std::filesystem::path file;
    int number;
    const char* inMessage;
  };
  // A missing folder on the way gives the same number as a missing file, while a folder in the
  // file's place counts as an access failure.
  const Case cases[] = {
      {dir / "missing.txt", db::kFileNotFound, "missing.txt does not exist"},
      {dir / "no_folder" / "x.txt", db::kFileNotFound, "does not exist"},
      {dir / "folder.txt", db::kFileAccess, "is a directory"},
      {dir / "bad.txt", db::kNotCodePage932, "offset 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string message;
    EXPECT_EQ(errorOf([&] { dbtest::readDecodedFile(c.file); }, &message), c.number);
    EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
    // The expected text of some cases, such as "offset 6", holds no name, so the file name is
    // checked separately.
    EXPECT_NE(message.find(c.file.filename().string()), std::string::npos) << message;
  }
}

// Files are read in pieces of 1 MiB; a character or a bad byte across a piece
// boundary is decoded or reported exactly as inside a piece.
TEST(ReadDecodedFile, PieceBoundariesChangeNothing) {
  TempDir dir;
  const size_t piece = size_t{1} << 20;
  // With piece - 1 and 2 * piece - 1 the first character's lead byte ends one piece and its trail
  // byte opens the next. With piece - 2 the character ends exactly at the boundary, and with piece
  // it starts there.
  for (size_t before : {piece - 1, piece - 2, piece, 2 * piece - 1}) {
    SCOPED_TRACE(before);
    const std::string ascii(before, 'a');
    writeBytes(dir / "t.txt", ascii + sjis("青いモチモチ～,ｱ①") + "\r\n");
    EXPECT_EQ(dbtest::readDecodedFile(dir / "t.txt"), ascii + "青いモチモチ～,ｱ①\r\n");

    // 0x20 cannot follow the lead byte 0x81. The offset must be that of the lead byte, even when
    // the mismatch only shows in the next piece.
    writeBytes(dir / "bad.txt", ascii + "\x81\x20");
    std::string message;
    EXPECT_EQ(errorOf([&] { dbtest::readDecodedFile(dir / "bad.txt"); }, &message),
              db::kNotCodePage932);
    EXPECT_NE(message.find("offset " + std::to_string(before)), std::string::npos) << message;

    // A lead byte with nothing after it. For piece - 1 the file is exactly one piece long, so the
    // byte carried over must still be reported when no further piece comes.
    writeBytes(dir / "cut.txt", ascii + "\x82");
    EXPECT_EQ(errorOf([&] { dbtest::readDecodedFile(dir / "cut.txt"); }, &message),
              db::kNotCodePage932);
    EXPECT_NE(message.find("offset " + std::to_string(before)), std::string::npos) << message;
  }
}

TEST(ReadDecodedFile, AFileWithoutReadPermissionIs75) {
  // A superuser can open a file whatever its mode bits say, so mode 0 refuses the read only for an
  // ordinary user.
  dbtest::asUnprivilegedUser([] {
    TempDir dir;
    writeBytes(dir / "locked.txt", "a,b\r\n");
    ::chmod((dir / "locked.txt").c_str(), 0);
    EXPECT_EQ(errorOf([&] { dbtest::readDecodedFile(dir / "locked.txt"); }), db::kFileAccess);
  });
}

using Records = std::vector<std::vector<std::string>>;

// Every record of a file through the loaders' read loop, and the error number that
// ended it (0 when none did).
int readRecords(const std::filesystem::path& file, int itemsPerRecord, Records& records) {
  return errorOf([&] {
    std::string text;
    db::forEachRecordInFile(file, text, itemsPerRecord, [&](const std::string_view* items) {
      // The items are views, so they are copied into strings that outlive text. Records collected
      // before a failure stay in the caller's vector.
      records.emplace_back(items, items + itemsPerRecord);
    });
  });
}

TEST(ItemFiles, RecordsAreReadUntilTheEnd) {
  TempDir dir;
  // A line end separates items just as a comma does: the second line gives two items and the 5 on
  // the third completes that record.
  writeBytes(dir / "t.txt", sjis("1,火の玉,10\r\n2,いやしの光\r\n5\r\n"));
  Records records;
  EXPECT_EQ(readRecords(dir / "t.txt", 3, records), 0);
  EXPECT_EQ(records, (Records{{"1", "火の玉", "10"}, {"2", "いやしの光", "5"}}));
}

TEST(ItemFiles, ReadingPastTheEndIs62) {
  TempDir dir;
  // The blank last line opens a second record that never fills, yet the first has already been
  // handed over.
  writeBytes(dir / "t.txt", "a,b,c\r\n\r\n");
  Records records;
  EXPECT_EQ(readRecords(dir / "t.txt", 3, records), db::kInputPastEnd);
  EXPECT_EQ(records, (Records{{"a", "b", "c"}}));
}

TEST(ItemFiles, AppendAddsLinesAfterTheLastByte) {
  TempDir dir;
  // A lone LF already closes the last line and is kept as it is, and an empty file has no open
  // line to close.
  const std::pair<std::string, std::string> cases[] = {
      {"h\r\n", "h\r\nx,y\r\n"},
      {"h\n", "h\nx,y\r\n"},
      {"h", "h\r\nx,y\r\n"},  // the open last line gets its line end first
      {"", "x,y\r\n"},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(testing::PrintToString(before));
    writeBytes(dir / "t.txt", before);
    db::appendLinesToFile(dir / "t.txt", "x,y\r\n");
    EXPECT_EQ(readBytes(dir / "t.txt"), after);
  }
  db::appendLinesToFile(dir / "new.txt", sjis("いやしの光\r\n"));  // created when absent
  EXPECT_EQ(readBytes(dir / "new.txt"), sjis("いやしの光\r\n"));
}

TEST(ItemFiles, AnUnencodableValueWritesNothing) {
  TempDir dir;
  writeBytes(dir / "t.txt", "old\r\n");
  db::SkillRecord values;
  // Code page 932 has no euro sign.
  values.conditionValue = "price €5";
  std::string message;
  EXPECT_EQ(errorOf([&] { db::appendSkillRecord(dir / "t.txt", values); }, &message),
            db::kNotEncodable);
  EXPECT_NE(message.find("t.txt"), std::string::npos) << message;
  // Encoding has to fail before the first byte goes out: part of a line left in the file would
  // shift the items of every record appended later.
  EXPECT_EQ(readBytes(dir / "t.txt"), "old\r\n");
}

}  // namespace
