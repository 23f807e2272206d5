// A save killed at any moment leaves skill_npc_db.txt as the old file or the new
// one, byte for byte, and nothing that stops the next save. A save that writes
// into the file itself (the file has a second hard link) may also leave it torn,
// but then the complete old bytes are in the copy beside it, which the next save
// names instead of overwriting.
//
// The moments follow the save itself, not the clock, so that a slow or busy
// machine moves them with it: the save runs in a child, whose written bytes the
// system counts (wchar of /proc/PID/io); each kill comes when that count passes a
// mark between none and all the bytes a whole save writes, or once every byte is
// written, or once the new file is in place.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "db/error_number.h"
#include "db/file_writer.h"
#include "db/skill_database.h"
#include "db/skill_table.h"
#include "fault_files.h"

namespace {

constexpr int32_t kRecords = 200000;
constexpr int kKills = 100;
constexpr unsigned kSeed = 20240611;

// Starts saveSkillTable(file, table) in a child; the child ends with 0 when it saved.
// With a pipe, it writes there the bytes it wrote, once it has saved.
pid_t startSave(const std::filesystem::path& file, const db::SkillTable& table, int reportFd = -1) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      db::saveSkillTable(file, table);
    } catch (...) {
      ::_exit(2);
    }
    if (reportFd >= 0) {
      std::ifstream io("/proc/self/io");
      const std::string counts((std::istreambuf_iterator<char>(io)), {});
      if (::write(reportFd, counts.data(), counts.size()) < 0) ::_exit(3);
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

// The bytes a process has written so far (wchar of its /proc/PID/io, or of the
// text of one), or nothing once it has ended.
std::optional<long long> writtenBytesIn(const std::string& counts) {
  const size_t at = counts.find("wchar: ");
  if (at == std::string::npos) return std::nullopt;
  return std::stoll(counts.substr(at + 7));
}
std::optional<long long> writtenBytes(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  return writtenBytesIn(std::string((std::istreambuf_iterator<char>(io)), {}));
}

// Whether the child has ended; it is left to be reaped by waitFor.
bool ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// The bytes an undisturbed save writes, counted by the system.
long long bytesOfAWholeSave(const std::filesystem::path& file, const db::SkillTable& table) {
  int fds[2];
  if (::pipe(fds) != 0) return 0;
  const pid_t pid = startSave(file, table, fds[1]);
  ::close(fds[1]);
  std::string counts;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    counts.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  const int status = waitFor(pid);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
  return writtenBytesIn(counts).value_or(0);
}

// Where in the save a kill comes.
struct Moment {
  enum Kind { BytesWritten, AllWritten, NewFileInPlace } kind;
  long long bytes = 0;  // for BytesWritten: once the save has written more than these
  std::string describe() const {
    switch (kind) {
      case BytesWritten:
        return "after " + std::to_string(bytes) + " bytes written";
      case AllWritten:
        return "once every byte was written";
      case NewFileInPlace:
        return "once the new file was in place";
    }
    return "?";
  }
};

// Waits until the save in pid has reached the moment (or has ended), then kills it.
// inPlace tells when the new file is in place: the name stands for another file
// than old, or the copy of the old bytes has gone again.
void killAt(pid_t pid, const Moment& moment, long long wholeSave,
            const std::function<bool()>& inPlace) {
  const long long mark = moment.kind == Moment::BytesWritten ? moment.bytes : wholeSave;
  for (;;) {
    const std::optional<long long> written = writtenBytes(pid);
    if (!written || ended(pid)) break;
    if (*written > mark || (*written >= mark && moment.kind != Moment::BytesWritten)) {
      if (moment.kind != Moment::NewFileInPlace || inPlace()) break;
    }
    sched_yield();
  }
  ::kill(pid, SIGKILL);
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
  db::loadSkillTable(source / "new.txt", newTable);
  ASSERT_EQ(newTable.recordCount(), kRecords);

  fault::writeBytes(file, oldBytes);
  if (way == Way::InPlace) std::filesystem::create_hard_link(file, secondName);
  const long long wholeSave = bytesOfAWholeSave(file, newTable);
  ASSERT_GE(wholeSave, static_cast<long long>(newBytes.size()))
      << "an undisturbed save failed, or the system does not count its bytes (/proc/PID/io)";
  ASSERT_TRUE(fault::readBytes(file) == newBytes) << "an undisturbed save wrote other bytes";

  // Most kills at marks spread over the bytes of a whole save, a few after its last
  // byte and after the new file is in place.
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long long> mark(0, wholeSave - 1);
  std::uniform_int_distribution<int> kind(0, 9);
  int oldSeen = 0, newSeen = 0, inCopySeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    fault::writeBytes(file, oldBytes);  // in place: the second name stays a link to it
    const int k = kind(random);
    const Moment moment{k == 0   ? Moment::AllWritten
                        : k == 1 ? Moment::NewFileInPlace
                                 : Moment::BytesWritten,
                        mark(random)};
    struct stat old {};
    ::stat(file.c_str(), &old);
    bool copyMade = false;
    const auto newFileInPlace = [&] {
      struct stat now {};
      if (::stat(file.c_str(), &now) != 0) return false;
      if (way == Way::Replace) return now.st_ino != old.st_ino;
      copyMade = copyMade || std::filesystem::exists(backup);
      return copyMade && !std::filesystem::exists(backup);
    };
    const pid_t pid = startSave(file, newTable);
    killAt(pid, moment, wholeSave, newFileInPlace);
    waitFor(pid);
    const std::string after = fault::readBytes(file);
    const bool isOld = after == oldBytes, isNew = after == newBytes;
    const bool copyLeft = std::filesystem::exists(backup);
    const bool oldInCopy = copyLeft && fault::readBytes(backup) == oldBytes;
    ASSERT_TRUE(isOld || isNew || oldInCopy)
        << "kill " << kill << " " << moment.describe() << " left a file of " << after.size()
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
  db::loadSkillTable(file, reread);
  EXPECT_EQ(reread.recordCount(), kRecords);

  std::cout << "save of " << kRecords << " records writes " << wholeSave << " bytes ("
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
