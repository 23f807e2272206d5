// SIGTERM, SIGHUP and SIGINT end the real editor cleanly: it exits on its own
// (status 128 + the signal) rather than being killed, writes nothing into the data
// folder, and leaves the recovery journal as it was, here with the recovery
// question open (its box answers Escape: the journal stays for the next start).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "journal/journal_folder.h"
#include "journal/journal_format.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The signals the process catches, from /proc (its SigCgt mask).
uint64_t caughtSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  return 0;
}

bool catches(pid_t pid, int signal) {
  return (caughtSignals(pid) >> (signal - 1)) & 1;
}

// Waits for the child; nullopt when it did not end within the deadline (it is killed).
std::optional<int> waitWithDeadline(pid_t pid, Clock::duration deadline) {
  const auto end = Clock::now() + deadline;
  int status = 0;
  while (Clock::now() < end) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return std::nullopt;
}

std::map<std::string, std::string> folderBytes(const fs::path& folder) {
  std::map<std::string, std::string> bytes;
  for (const std::string& name : testsupport::listNames(folder))
    bytes[name] = testsupport::readBytes(folder / name);
  return bytes;
}

TEST(TerminationSignals, EndTheEditorCleanlyAndKeepTheJournal) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    testsupport::TempDir dir;
    const fs::path data = dir / "data", runtime = dir / "runtime", state = dir / "state";
    fs::create_directories(data);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    for (const char* name : {"skill_npc_db.txt", "skillnametable.dat", "mob_stat_db.txt"})
      fs::copy_file(fs::path(SKILLDB_EXAMPLES_DIR) / name, data / name);
    // A journal of an earlier session: the start asks about it.
    const fs::path journalFolder = state / "skill-npc-editor";
    fs::create_directories(journalFolder);
    fs::permissions(journalFolder, fs::perms::owner_all);
    const fs::path journalFile =
        journalFolder /
        journal::journalFileName(journal::databaseRealPath(data / "skill_npc_db.txt"));
    const std::string journalBytes =
        journal::encodeHeader(
            {journal::databaseRealPath(data / "skill_npc_db.txt").string(), {}, 1}) +
        journal::encodeEntry({journal::ChangeKind::Update, 1, 2, {}, [] {
                                db::SkillRecord values;
                                values[db::kRate] = "4321";
                                return values;
                              }()});
    testsupport::writeBytes(journalFile, journalBytes);
    const auto dataBefore = folderBytes(data);

    const pid_t pid = ::fork();
    if (pid == 0) {
      ::chdir(data.c_str());
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      ::setenv("XDG_STATE_HOME", state.c_str(), 1);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      ::execl(SKILLDB_EDITOR, SKILLDB_EDITOR, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // The handlers stand (before the window): the signal is kept for the event loop.
    const auto waitUntil = Clock::now() + std::chrono::seconds(30);
    while (!catches(pid, signal) && Clock::now() < waitUntil)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(catches(pid, signal)) << "the editor never caught the signal";
    ::kill(pid, signal);
    const std::optional<int> status = waitWithDeadline(pid, std::chrono::seconds(60));
    ASSERT_TRUE(status) << "the editor did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself, not by the editor";
    EXPECT_EQ(WEXITSTATUS(*status), 128 + signal);
    EXPECT_EQ(folderBytes(data), dataBefore);
    EXPECT_EQ(testsupport::readBytes(journalFile), journalBytes);
  }
}

}  // namespace
