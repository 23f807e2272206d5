// A save killed at any moment leaves skill_npc_db.txt as the old file or the new
// one, byte for byte, and nothing that stops the next save. A save that writes
// into the file itself (the file has a second hard link) may also leave it torn,
// but then the complete old bytes are in the copy beside it, which the next save
// names instead of overwriting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

#include "db/error_number.h"
#include "db/file_writer.h"
#include "db/skill_database.h"
#include "db/skill_table.h"
#include "fault_files.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kRecords = 200000;
constexpr int kKills = 100;
constexpr unsigned kSeed = 20240611;

// Starts saveSkillTable(file, table) in a child; the child ends with 0 when it saved.
pid_t startSave(const std::filesystem::path& file, const db::SkillTable& table) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      db::saveSkillTable(file, table);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

void sleepFor(Clock::duration delay) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count();
  timespec span{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  while (::nanosleep(&span, &span) != 0 && errno == EINTR) {
  }
}

// Whether the file has a second name, so that the save writes into it.
enum class Way { Replace, InPlace };

void killSavesAtRandomMoments(Way way) {
  fault::TempDir dir, source;
  const auto file = dir / db::kSkillDatabaseFile;
  const auto backup = db::saveBackupOf(file);
  const auto secondName = dir / "second-name.txt";
  const std::string oldBytes = fault::skillDatabaseBytes(kRecords, 0);
  const std::string newBytes = fault::skillDatabaseBytes(kRecords, 1);
  fault::writeBytes(source / "new.txt", newBytes);
  db::SkillTable newTable;
  db::loadSkillTable(source / "new.txt", newTable, [](std::string_view, std::string_view) {});
  ASSERT_EQ(newTable.recordCount(), kRecords);

  // How long a whole save takes here, child start included.
  std::vector<Clock::duration> runs;
  fault::writeBytes(file, oldBytes);
  if (way == Way::InPlace) std::filesystem::create_hard_link(file, secondName);
  for (int i = 0; i < 3; ++i) {
    fault::writeBytes(file, oldBytes);
    const auto t0 = Clock::now();
    const int status = waitFor(startSave(file, newTable));
    runs.push_back(Clock::now() - t0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an undisturbed save failed";
    ASSERT_TRUE(fault::readBytes(file) == newBytes) << "an undisturbed save wrote other bytes";
  }
  // The slowest run, and moments up to half as long again: a machine busy with
  // other tests must still see kills after the file was replaced.
  const Clock::duration saveTime = *std::max_element(runs.begin(), runs.end());

  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long long> moment(0, saveTime.count() * 3 / 2);
  int oldSeen = 0, newSeen = 0, inCopySeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    fault::writeBytes(file, oldBytes);  // in place: the second name stays a link to it
    const Clock::duration delay(moment(random));
    const pid_t pid = startSave(file, newTable);
    sleepFor(delay);
    ::kill(pid, SIGKILL);
    waitFor(pid);
    const std::string after = fault::readBytes(file);
    const bool isOld = after == oldBytes, isNew = after == newBytes;
    const bool copyLeft = std::filesystem::exists(backup);
    const bool oldInCopy = copyLeft && fault::readBytes(backup) == oldBytes;
    ASSERT_TRUE(isOld || isNew || oldInCopy)
        << "kill " << kill << " after " << std::chrono::duration<double, std::milli>(delay).count()
        << " ms left a file of " << after.size()
        << " bytes that is neither the old nor the new one, and no copy of the old bytes";
    if (way == Way::InPlace && copyLeft) {
      // The next save refuses while the copy is there, naming it.
      const int refused = [&] {
        try {
          db::saveSkillTable(file, newTable);
        } catch (const db::FileError& error) {
          return error.number();
        }
        return 0;
      }();
      ASSERT_EQ(refused, db::kSaveBackupLeft) << "a save went over the copy of the old bytes";
      ASSERT_TRUE(fault::readBytes(backup) == oldBytes || !oldInCopy);
      std::filesystem::remove(backup);  // the user looked at it
    }
    if (isOld)
      ++oldSeen;
    else if (isNew)
      ++newSeen;
    else
      ++inCopySeen;
  }

  // Whatever the killed saves left beside the file must not stop the next one.
  std::vector<std::string> left = fault::listNames(dir.path());
  std::erase(left, secondName.filename().string());
  fault::writeBytes(file, oldBytes);
  ASSERT_NO_THROW(db::saveSkillTable(file, newTable));
  EXPECT_TRUE(fault::readBytes(file) == newBytes);
  db::SkillTable reread;
  db::loadSkillTable(file, reread, [](std::string_view, std::string_view) {});
  EXPECT_EQ(reread.recordCount(), kRecords);

  std::cout << "save of " << kRecords << " records takes "
            << std::chrono::duration<double, std::milli>(saveTime).count() << " ms ("
            << (way == Way::InPlace ? "in place" : "replacing the file") << "); " << kKills
            << " kills (seed " << kSeed << "): " << oldSeen << " left the old file, " << newSeen
            << " the new one, " << inCopySeen << " a torn file with the old bytes in the copy; "
            << left.size() - 1 << " temporary file(s) left beside it\n";
  testing::Test::RecordProperty("old_file_after_kill", oldSeen);
  testing::Test::RecordProperty("new_file_after_kill", newSeen);
  testing::Test::RecordProperty("old_bytes_in_copy_after_kill", inCopySeen);
  testing::Test::RecordProperty("temporary_files_left", static_cast<int>(left.size() - 1));
  // The kill moments must have fallen both before and after the file was replaced,
  // or the test did not test the window in which a save can be torn.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

TEST(SaveCrashSafety, KilledSaveLeavesOldOrNewFileAndNextSaveWorks) {
  killSavesAtRandomMoments(Way::Replace);
}

TEST(SaveCrashSafety, KilledInPlaceSaveLeavesOldOrNewFileOrTheOldBytesInTheCopy) {
  killSavesAtRandomMoments(Way::InPlace);
}

}  // namespace
