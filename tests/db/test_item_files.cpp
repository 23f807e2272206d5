// Reading files whole and the numbered-file operations, on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "db/error_number.h"
#include "db/item_file.h"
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
  writeBytes(dir / "t.txt", sjis("ポリン,～,①\r\n"));
  EXPECT_EQ(db::readDecodedFile(dir / "t.txt"), "ポリン,～,①\r\n");
}

TEST(ReadDecodedFile, FailuresCarryTheirNumberAndNameTheFile) {
  TempDir dir;
  writeBytes(dir / "bad.txt", "ok,\x82\xA0,\x80,x\r\n");
  std::filesystem::create_directory(dir / "folder.txt");
  struct Case {
    std::filesystem::path file;
    int number;
    const char* inMessage;
  };
  const Case cases[] = {
      {dir / "missing.txt", db::kFileNotFound, "missing.txt does not exist"},
      {dir / "no_folder" / "x.txt", db::kFileNotFound, "does not exist"},
      {dir / "folder.txt", db::kFileAccess, "is a directory"},
      {dir / "bad.txt", db::kNotCodePage932, "offset 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string message;
    EXPECT_EQ(errorOf([&] { db::readDecodedFile(c.file); }, &message), c.number);
    EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
    EXPECT_NE(message.find(c.file.filename().string()), std::string::npos) << message;
  }
}

// Files are read in pieces of 1 MiB; a character or a bad byte across a piece
// boundary is decoded or reported exactly as inside a piece.
TEST(ReadDecodedFile, PieceBoundariesChangeNothing) {
  TempDir dir;
  const size_t piece = size_t{1} << 20;
  for (size_t before : {piece - 1, piece - 2, piece, 2 * piece - 1}) {
    SCOPED_TRACE(before);
    const std::string ascii(before, 'a');
    writeBytes(dir / "t.txt", ascii + sjis("ポリン～,ｱ①") + "\r\n");
    EXPECT_EQ(db::readDecodedFile(dir / "t.txt"), ascii + "ポリン～,ｱ①\r\n");

    writeBytes(dir / "bad.txt", ascii + "\x81\x20");
    std::string message;
    EXPECT_EQ(errorOf([&] { db::readDecodedFile(dir / "bad.txt"); }, &message),
              db::kNotCodePage932);
    EXPECT_NE(message.find("offset " + std::to_string(before)), std::string::npos) << message;

    writeBytes(dir / "cut.txt", ascii + "\x82");
    EXPECT_EQ(errorOf([&] { db::readDecodedFile(dir / "cut.txt"); }, &message),
              db::kNotCodePage932);
    EXPECT_NE(message.find("offset " + std::to_string(before)), std::string::npos) << message;
  }
}

TEST(ReadDecodedFile, AFileWithoutReadPermissionIs75) {
  if (dbtest::runningAsRoot()) GTEST_SKIP() << "root reads a file of mode 000";
  TempDir dir;
  writeBytes(dir / "locked.txt", "a,b\r\n");
  ::chmod((dir / "locked.txt").c_str(), 0);
  EXPECT_EQ(errorOf([&] { db::readDecodedFile(dir / "locked.txt"); }), db::kFileAccess);
}

TEST(ItemFileNumbers, ReadsRecordsUntilTheEnd) {
  TempDir dir;
  writeBytes(dir / "t.txt", sjis("1,ファイアーボルト,10\r\n2,ヒール\r\n5\r\n"));
  const int number = db::nextFileNumber();
  db::openItemFile(number, dir / "t.txt", db::OpenMode::Input);
  std::vector<std::vector<std::string>> records;
  while (!db::atEndOfFile(number)) records.push_back(db::readItems(number, 3));
  db::closeItemFile(number);
  EXPECT_EQ(records, (std::vector<std::vector<std::string>>{{"1", "ファイアーボルト", "10"},
                                                            {"2", "ヒール", "5"}}));
}

TEST(ItemFileNumbers, ReadingPastTheEndIs62) {
  TempDir dir;
  writeBytes(dir / "t.txt", "a,b,c\r\n\r\n");
  const int number = db::nextFileNumber();
  db::openItemFile(number, dir / "t.txt", db::OpenMode::Input);
  EXPECT_EQ(db::readItems(number, 3), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(db::atEndOfFile(number));
  EXPECT_EQ(errorOf([&] { db::readItems(number, 3); }), db::kInputPastEnd);
  db::closeItemFile(number);
}

TEST(ItemFileNumbers, NumbersAreFreedAndReused) {
  TempDir dir;
  writeBytes(dir / "t.txt", "a\r\n");
  const int first = db::nextFileNumber();
  db::openItemFile(first, dir / "t.txt", db::OpenMode::Input);
  const int second = db::nextFileNumber();
  EXPECT_NE(second, first);
  db::openItemFile(second, dir / "t.txt", db::OpenMode::Input);
  db::closeItemFile(first);
  EXPECT_EQ(db::nextFileNumber(), first);
  db::closeItemFile(second);
}

TEST(ItemFileNumbers, MisuseCarriesItsNumber) {
  TempDir dir;
  writeBytes(dir / "t.txt", "a\r\n");
  const int number = db::nextFileNumber();
  const int unknown = number + 100;
  EXPECT_EQ(errorOf([&] { db::atEndOfFile(unknown); }), db::kBadFileNumber);
  EXPECT_EQ(errorOf([&] { db::readItems(unknown, 1); }), db::kBadFileNumber);
  EXPECT_EQ(errorOf([&] { db::writeLine(unknown, "x"); }), db::kBadFileNumber);
  EXPECT_EQ(errorOf([&] { db::closeItemFile(unknown); }), db::kBadFileNumber);
  EXPECT_EQ(errorOf([&] { db::openItemFile(number, dir / "missing.txt", db::OpenMode::Input); }),
            db::kFileNotFound);
  EXPECT_EQ(db::nextFileNumber(), number);  // a failed open takes no number

  db::openItemFile(number, dir / "t.txt", db::OpenMode::Input);
  EXPECT_EQ(errorOf([&] { db::openItemFile(number, dir / "t.txt", db::OpenMode::Input); }),
            db::kFileAlreadyOpen);
  EXPECT_EQ(errorOf([&] { db::writeLine(number, "x"); }), db::kBadFileMode);
  db::closeItemFile(number);

  db::openItemFile(number, dir / "out.txt", db::OpenMode::Output);
  EXPECT_EQ(errorOf([&] { db::readItems(number, 1); }), db::kBadFileMode);
  db::closeItemFile(number);
}

TEST(ItemFileNumbers, ReplaceWritesLinesWithCrLfInCodePage932) {
  TempDir dir;
  writeBytes(dir / "t.txt", "old contents\r\n");
  const int number = db::nextFileNumber();
  db::openItemFile(number, dir / "t.txt", db::OpenMode::Output);
  db::writeLine(number, "a,ポリン～");
  db::writeLine(number, "");
  EXPECT_EQ(readBytes(dir / "t.txt"), "old contents\r\n");  // written only at close
  db::closeItemFile(number);
  EXPECT_EQ(readBytes(dir / "t.txt"), sjis("a,ポリン～\r\n\r\n"));
}

TEST(ItemFileNumbers, AppendAddsLinesAfterTheLastByte) {
  TempDir dir;
  const std::pair<std::string, std::string> cases[] = {
      {"h\r\n", "h\r\nx,y\r\n"},
      {"h\n", "h\nx,y\r\n"},
      {"h", "h\r\nx,y\r\n"},  // the open last line gets its line end first
      {"", "x,y\r\n"},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(testing::PrintToString(before));
    writeBytes(dir / "t.txt", before);
    const int number = db::nextFileNumber();
    db::openItemFile(number, dir / "t.txt", db::OpenMode::Append);
    db::writeLine(number, "x,y");
    db::closeItemFile(number);
    EXPECT_EQ(readBytes(dir / "t.txt"), after);
  }
  const int number = db::nextFileNumber();
  db::openItemFile(number, dir / "new.txt", db::OpenMode::Append);  // created when absent
  db::writeLine(number, "ヒール");
  db::closeItemFile(number);
  EXPECT_EQ(readBytes(dir / "new.txt"), sjis("ヒール\r\n"));
}

TEST(ItemFileNumbers, AnUnencodableLineWritesNothingAndFreesTheNumber) {
  TempDir dir;
  writeBytes(dir / "t.txt", "old\r\n");
  const int number = db::nextFileNumber();
  db::openItemFile(number, dir / "t.txt", db::OpenMode::Output);
  db::writeLine(number, "price €5");
  std::string message;
  EXPECT_EQ(errorOf([&] { db::closeItemFile(number); }, &message), db::kNotEncodable);
  EXPECT_NE(message.find("t.txt"), std::string::npos) << message;
  EXPECT_EQ(readBytes(dir / "t.txt"), "old\r\n");
  EXPECT_EQ(db::nextFileNumber(), number);
}

}  // namespace
