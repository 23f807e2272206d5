// The content hash and the identity of a file: what a load read, and what the
// file holds now.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "db/content_hash.h"
#include "db/file_identity.h"
#include "db/identify_file.h"
#include "db/reference_tables.h"
#include "db/skill_database.h"
#include "db_test_support.h"

namespace {

using db::ContentHash;
using db::FileIdentity;
using dbtest::readBytes;
using dbtest::TempDir;
using dbtest::writeBytes;

// The standard fixes the sequence mt19937 gives for a seed, so every run tests the same bytes and
// a failing offset can be reproduced. Each draw has 32 bits, of which the cast keeps the low 8.
std::string randomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

TEST(ContentHash, GivesTheXxh64ValuesOfReferenceTexts) {
  // Values of the reference implementation of XXH64 with seed 0; they cover the
  // short tail (under 4, 4 and 8 bytes), one whole stripe, and stripes plus a tail.
  std::string stripes;
  // Four rounds of 256 values make 1024 bytes, exactly 32 stripes of 32 bytes, so the three
  // letters added next are all that is left for the tail.
  for (int round = 0; round < 4; ++round)
    for (int byte = 0; byte < 256; ++byte) stripes += static_cast<char>(byte);
  stripes += "xyz";
  const struct {
    std::string bytes;
    uint64_t hash;
  } cases[] = {
      {"", 0xef46db3751d8e999ULL},
      {"a", 0xd24ec4f1a98c6e5bULL},
      {"abc", 0x44bc2cf5ad770999ULL},
      {"\x83\x7c\x83\x8a\x83\x93,1,2\r\n", 0x70f13fee3e600467ULL},
      {"0123456789abcdef0123456789abcdef", 0x642a94958e71e6c5ULL},
      {stripes, 0xe146cb31b65bc21aULL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContentHash::of(c.bytes), c.hash) << c.bytes.size() << " bytes";
  }
}

TEST(ContentHash, AnySplitOfTheBytesGivesTheSameHash) {
  const std::string bytes = randomBytes(300, 7);
  const uint64_t whole = ContentHash::of(bytes);
  for (size_t first = 0; first <= bytes.size(); ++first) {
    // The second piece's sizes lie on and around the 32-byte stripe, so bytes held over from the
    // first piece fall short of a stripe, fill it or run past it.
    for (size_t second : {size_t{0}, size_t{1}, size_t{31}, size_t{32}, size_t{33}, size_t{100}}) {
      // Near the end the second piece is cut to what remains: with first at 290 and second at 100,
      // middle is 10 and the third piece is empty. The sum never passes 300, where substr would
      // throw.
      const size_t middle = std::min(second, bytes.size() - first);
      ContentHash hash;
      hash.add(std::string_view(bytes).substr(0, first));
      hash.add(std::string_view(bytes).substr(first, middle));
      // Asking for the value here, before the last piece is added, also checks that value() leaves
      // the running state intact for further add() calls.
      EXPECT_EQ(hash.value(), ContentHash::of(bytes.substr(0, first + middle)));
      hash.add(std::string_view(bytes).substr(first + middle));
      ASSERT_EQ(hash.value(), whole) << "split at " << first << " and " << first + middle;
      EXPECT_EQ(hash.length(), bytes.size());
    }
  }
}

TEST(ContentHash, TellsEveryChangedByte) {
  const std::string bytes = randomBytes(200, 11);
  const uint64_t whole = ContentHash::of(bytes);
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    // Flipping the lowest bit is guaranteed to give a different byte, whatever the random value
    // was.
    changed[at] = static_cast<char>(changed[at] ^ 1);
    EXPECT_NE(ContentHash::of(changed), whole) << "byte " << at;
  }
  // A trailing zero byte must count too, so the hash can't treat a longer text as the shorter one
  // padded with zeros.
  EXPECT_NE(ContentHash::of(bytes + '\0'), whole);
}

// The tests build on two properties of this text: "1000" occurs once, as the rate, and the last
// line is closed, so a further row can follow directly.
const std::string kDatabase =
    "//"
    "monsterLink,state,skillId,skillLevel,rate,castTime,delay,cancelable,condition,"
    "conditionValue\r\n"
    "BLUE_MOCHI,IDLE_ST,28,5,1000,0,5000,0,IF_HP,50\r\n";
const std::string kAppended = "MOON_HARE,IDLE_ST,14,3,500,1000,3000,0,0,\r\n";

// Writes kDatabase into file and loads it: the identity the load gives.
FileIdentity loadWritten(const std::filesystem::path& file) {
  writeBytes(file, kDatabase);
  db::SkillTable table;
  return db::loadSkillTable(file, table);
}

TEST(FileIdentity, TheLoadGivesTheIdentityOfTheBytesItRead) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  const FileIdentity loaded = loadWritten(file);
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(loaded.device, static_cast<uint64_t>(status.st_dev));
  EXPECT_EQ(loaded.inode, static_cast<uint64_t>(status.st_ino));
  EXPECT_EQ(loaded.size, static_cast<int64_t>(kDatabase.size()));
  // Seconds and nanoseconds are joined into one count: 2 s and 5 ns give 2000000005.
  EXPECT_EQ(loaded.modifiedNs, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec);
  EXPECT_EQ(loaded.contentHash, ContentHash::of(kDatabase));
  EXPECT_EQ(db::identifyFile(file), loaded);

  // The reference tables' loads tell theirs the same way.
  writeBytes(dir / "skillnametable.dat", "28,Heal,10\r\n");
  // The callback drops the rows, as only the returned identity matters here.
  EXPECT_EQ(db::loadSkillNameTable(dir / "skillnametable.dat", [](auto, auto, auto) {}),
            db::identifyFile(dir / "skillnametable.dat"));
}

TEST(FileIdentity, AChangeKeepingSizeAndTimeIsToldByTheHash) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  writeBytes(file, kDatabase);
  const FileIdentity before = db::identifyFile(file);
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);

  std::string rewritten = kDatabase;
  // Four digits replace four digits, so the file's size stays the same.
  rewritten.replace(rewritten.find("1000"), 4, "2000");
  writeBytes(file, rewritten);
  // Writing moved the modification time, so the times saved before it are put back, to the
  // nanosecond. This has to come after the write, which would otherwise set a new time again.
  const struct timespec times[2] = {status.st_atim, status.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

  const FileIdentity after = db::identifyFile(file);
  // Status alone can't tell the two files apart; full equality fails only because it includes the
  // content hash.
  EXPECT_TRUE(db::sameStatus(before, after));
  EXPECT_NE(after.contentHash, before.contentHash);
  EXPECT_NE(after, before);
}

TEST(FileIdentity, OldBytesPlusAnAppendedLineHashAsTheFileAfterTheAppend) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  const FileIdentity loaded = loadWritten(file);

  // The whole file is written anew, but its bytes are those an append would leave: the old text
  // followed by the new row.
  writeBytes(file, kDatabase + kAppended);
  const FileIdentity now = db::identifyFile(file);
  EXPECT_EQ(now.size, loaded.size + static_cast<int64_t>(kAppended.size()));
  EXPECT_EQ(now.contentHash, ContentHash::of(readBytes(file)));
  // Only the appended line is hashed again, on top of the hash of the old bytes.
  ContentHash hash;
  hash.add(kDatabase);
  hash.add(kAppended);
  EXPECT_EQ(hash.value(), now.contentHash);
}

TEST(FileIdentity, AnOpenDescriptorIsIdentifiedWithoutMovingItsOffset) {
  TempDir dir;
  const auto file = dir / "skill_npc_db.txt";
  writeBytes(file, kDatabase);
  const int fd = ::open(file.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // Offset 5 is neither the start nor the end, so both a read that moves the offset and a rewind
  // to 0 would show up below.
  ASSERT_EQ(::lseek(fd, 5, SEEK_SET), 5);
  EXPECT_EQ(db::identifyOpenFile(fd, file), db::identifyFile(file));
  // Seeking by 0 from the current position reports the offset without changing it.
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 5);
  ::close(fd);
  EXPECT_EQ(dbtest::errorOf([&] { db::identifyFile(dir / "missing.txt"); }), db::kFileNotFound);
}

}  // namespace
