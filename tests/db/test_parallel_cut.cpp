// A file read, checked and cut over several threads gives exactly what one pass
// from front to back gives, or nothing, in which case the loaders take the one
// pass: the file's bytes as they are, whose records decode to the one pass's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "db/content_hash.h"
#include "db/cp932.h"
#include "db/error_number.h"
#include "db/item_cutter.h"
#include "db/parallel_cut.h"
#include "db/record_loop.h"
#include "db/regular_file_reader.h"
#include "db/skill_database.h"
#include "db_test_support.h"
#include "writer_between_pieces.h"

namespace {

using dbtest::errorOf;
using dbtest::readBytes;
using dbtest::sjis;
using dbtest::TempDir;
using dbtest::writeBytes;

struct OnePass {
  std::string text;
  std::vector<uint32_t> starts;
  db::FileIdentity identity;
};

OnePass readInOnePass(const std::filesystem::path& file, int items) {
  OnePass read;
  read.identity = db::forEachRecordInFile(file, read.text, items, [&](const std::string_view* i) {
    read.starts.push_back(static_cast<uint32_t>(i[0].data() - read.text.data()));
  });
  return read;
}

struct Case {
  const char* name;
  std::string utf8;  // written as code page 932, unless bytes is set
  std::string bytes;
  bool plain;  // every split of its lines cuts cleanly
};

std::string lines(int count, const std::string& prefix, const char* end = "\r\n") {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += prefix + std::to_string(i) + ",IDLE_ST,28,5,1000,0,5000,0,IF_HP," +
            std::to_string(i * 7) + end;
  }
  return text;
}

// ASCII records of exactly asciiBytes bytes, then a record that begins with a
// two-byte character: that character's first byte is the last byte of a piece
// of that size, wherever a range reads its file in pieces of it.
std::string asciiThenJapanese(size_t asciiBytes) {
  const std::string tail = ",IDLE_ST,28,5,1000,0,5000,0,IF_HP,1\r\n";
  std::string ascii;
  while (ascii.size() + 200 < asciiBytes)
    ascii += lines(1, "BLUE_MOCHI" + std::to_string(ascii.size()));
  ascii += "P" + std::string(asciiBytes - ascii.size() - 1 - tail.size(), 'x') + tail;
  // "ポ" is 0x83 0x7C: the piece after it starts with its trail byte, and the rest
  // of that piece is ASCII.
  return ascii +
         sjis(lines(1, "ポ") + lines(3000, "BLUE_MOCHI") + lines(4000, "青いモチモチ_ｶﾀｶﾅ～①"));
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::vector<Case> cases() {
  return {
      {"CrLfLines", lines(40, "BLUE_MOCHI"), "", true},
      {"JapaneseAndHalfWidthKana", lines(30, "青いモチモチ_ｶﾀｶﾅ～①"), "", true},
      {"LoneLineFeeds", lines(30, "MOON_HARE", "\n"), "", true},
      {"NoFinalLineEnd", lines(30, "ORC").substr(0, lines(30, "ORC").size() - 2), "", true},
      {"CommaAtTheVeryEnd", lines(30, "ORC") + "A,B,C,D,E,F,G,H,I,J,", "", true},
      {"RecordsAcrossTwoLines",
       [] {
         std::string text;
         for (int i = 0; i < 30; ++i) text += "M" + std::to_string(i) + ",S,1,2,3\r\n4,5,6,7,8\r\n";
         return text;
       }(),
       "", false},
      {"TwoRecordsALine",
       [] {
         std::string text;
         for (int i = 0; i < 30; ++i) text += "M,S,1,2,3,4,5,6,7,8,N,S,1,2,3,4,5,6,7,8\r\n";
         return text;
       }(),
       "", false},
      {"BlankLinesInside", lines(10, "A") + "\r\n,,,,,,,,\r\n" + lines(10, "C"), "", false},
      {"EndsWithABlankLine", lines(30, "A") + "\r\n", "", false},
      {"EndsInsideARecord", lines(30, "A") + "X,Y\r\n", "", false},
      {"BadByteInTheMiddle", "", sjis(lines(15, "A")) + "\x80" + sjis(lines(15, "B")), false},
      {"LeadByteBeforeALineFeed", "", sjis(lines(15, "A")) + "\x82\n" + sjis(lines(15, "B")),
       false},
      {"LoneCarriageReturns", lines(30, "A", "\r"), "", false},
      // Ranges read in many pieces: characters across pieces' ends, ASCII pieces
      // and pieces with Japanese text one after the other.
      {"ACharacterAcrossA64KiBPieceEnd", "", asciiThenJapanese((size_t{64} << 10) - 1), true},
      {"ACharacterAcrossA128KiBPieceEnd", "", asciiThenJapanese((size_t{128} << 10) - 1), true},
      {"ACharacterAfterA128KiBPieceEnd", "", asciiThenJapanese(size_t{128} << 10), true},
      {"ManyPiecesOfJapanese", lines(12000, "青いモチモチ_ｶﾀｶﾅ～①x"), "", true},
  };
}

class ParallelCut : public testing::TestWithParam<Case> {};

TEST_P(ParallelCut, GivesWhatOnePassGivesOrNothing) {
  const Case& c = GetParam();
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  writeBytes(file, c.bytes.empty() ? sjis(c.utf8) : c.bytes);
  std::optional<OnePass> onePass;
  if (errorOf([&] { onePass = readInOnePass(file, db::kSkillFieldCount); }) != 0) onePass.reset();

  for (unsigned threads : {2u, 3u, 5u, 8u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const std::optional<db::CutFile> cut =
        db::cutFileInParallel(file, db::kSkillFieldCount, {threads, 1});
    if (c.plain) {
      ASSERT_TRUE(cut.has_value());
    }
    if (!cut) continue;
    // A file the one pass refuses is never taken.
    ASSERT_TRUE(onePass.has_value());
    EXPECT_EQ(cut->bytes.view(), readBytes(file));
    const std::vector<uint32_t> starts = cut->recordStarts.all();
    ASSERT_EQ(starts.size(), onePass->starts.size());
    for (size_t record = 0; record < starts.size(); ++record) {
      std::string_view bytes[db::kSkillFieldCount], decoded[db::kSkillFieldCount];
      size_t inBytes = starts[record], inText = onePass->starts[record];
      db::cutItems(cut->bytes.view(), inBytes, db::kSkillFieldCount, bytes);
      db::cutItems(onePass->text, inText, db::kSkillFieldCount, decoded);
      for (int field = 0; field < db::kSkillFieldCount; ++field)
        ASSERT_EQ(db::cp932::decode(bytes[field]), decoded[field])
            << "record " << record << " field " << field;
    }
    EXPECT_EQ(cut->identity.size, onePass->identity.size);
    EXPECT_EQ(cut->identity.contentHash, onePass->identity.contentHash);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParallelCut, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParallelCutPlan, SmallFilesAndSingleThreadsGoTheOnePassWay) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  writeBytes(file, sjis(lines(40, "BLUE_MOCHI")));
  EXPECT_FALSE(db::cutFileInParallel(file, db::kSkillFieldCount, {1, 1}).has_value());
  EXPECT_FALSE(db::cutFileInParallel(file, db::kSkillFieldCount, {8, 1 << 20}).has_value());
  EXPECT_FALSE(db::cutFileInParallel(dir / "missing.txt", db::kSkillFieldCount, {8, 1}));
}

// A large file with a bad byte near its end: the loader's failure is the one pass's,
// with the same number and the same offset, however many threads the machine has.
TEST(ParallelCutPlan, ALargeBadFileFailsAsOnePassReportsIt) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  std::string bytes = sjis(lines(60000, "BLUE_MOCHI"));
  bytes.insert(bytes.size() - 100, "\xA0");
  writeBytes(file, bytes);
  std::string onePass, loaded;
  EXPECT_EQ(errorOf([&] { readInOnePass(file, db::kSkillFieldCount); }, &onePass),
            db::kNotCodePage932);
  db::SkillTable table;
  EXPECT_EQ(errorOf([&] { db::loadSkillTable(file, table); }, &loaded), db::kNotCodePage932);
  EXPECT_EQ(loaded, onePass);
}

TEST(ParallelCutPlan, AFileChangedWhileItIsReadIsReported) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  const std::string bytes = sjis(lines(60000, "BLUE_MOCHI"));
  ASSERT_GT(bytes.size(), size_t{2} << 20);
  writeBytes(file, bytes);
  bool changed = false;
  db::setBetweenPiecesHookForTesting([&] {
    if (!changed) writeBytes(file, bytes + sjis(lines(1, "LATE")));
    changed = true;
  });
  EXPECT_EQ(errorOf([&] {
              db::cutFileInParallel(file, db::kSkillFieldCount, {4, 1});
            }),
            db::kFileChanged);
  db::setBetweenPiecesHookForTesting({});
}

// Another program rewrites the file in place while the threads read it, same size,
// and puts its time back, so that its status tells nothing: whatever mix of old and
// new bytes the cut holds, its identity is the hash of exactly those bytes, never
// that of some other reading.
TEST(ParallelCutPlan, TheIdentityIsThatOfTheBytesHeld) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  const std::string before = sjis(lines(60000, "BLUE_MOCHI"));
  const std::string after = sjis(lines(60000, "GREY_MOCHI"));
  ASSERT_EQ(before.size(), after.size());
  writeBytes(file, before);
  testsupport::setModificationTime(file, 1000);
  const testsupport::WriterBetweenPieces writer([&](int call) {
    if (call != 1) return;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pwrite(fd, after.data(), after.size(), 0), static_cast<ssize_t>(after.size()));
    ::close(fd);
    testsupport::setModificationTime(file, 1000);
  });
  const std::optional<db::CutFile> cut = db::cutFileInParallel(file, db::kSkillFieldCount, {4, 1});
  ASSERT_TRUE(cut.has_value());
  EXPECT_GE(writer.calls(), 1);
  EXPECT_EQ(cut->identity.size, static_cast<int64_t>(cut->bytes.view().size()));
  EXPECT_EQ(cut->identity.contentHash, db::ContentHash::of(cut->bytes.view()));
  EXPECT_TRUE(cut->bytes.view() != before) << "the rewrite came after the whole reading";
}

}  // namespace
