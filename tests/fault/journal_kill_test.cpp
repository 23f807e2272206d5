// kill -9 at moments spread over updates and their journal writes: the journal
// always reads as one, holds the updates in the order they were made, and holds
// every update whose 更新 had returned before the kill (at most a torn last entry
// is dropped, never an earlier one).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "editor/skill_editor.h"
#include "fault_files.h"
#include "journal/journal_folder.h"
#include "journal/journal_format.h"
#include "ui/background_work.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 40;
constexpr unsigned kSeed = 20261225;
constexpr int kFirstRate = 100000;

// The child: updates one page after another, each with the next rate, and after
// each 更新 has returned tells the parent its number through the pipe.
[[noreturn]] void updateUntilKilled(const fs::path& data, const fs::path& journals, int report) {
  ui::FrSkillNPC form;
  ui::ScriptedMessageBoxes messages;
  ui::InlineBackgroundWork inlineWork;
  editor::SkillEditor editor(form, messages, data, inlineWork, journals);
  editor.startup();
  const int32_t pages = editor.table().recordCount() - 1;
  for (int32_t i = 0;; ++i) {
    form.Text0.userEdit(std::to_string(1 + i % pages));
    form.Text1P.userEdit(std::to_string(kFirstRate + i));
    form.Command1.click();
    if (::write(report, &i, sizeof i) != sizeof i) ::_exit(3);
  }
}

void sleepMicroseconds(long us) {
  timespec span{us / 1000000, (us % 1000000) * 1000};
  while (::nanosleep(&span, &span) != 0 && errno == EINTR) {
  }
}

TEST(JournalKill, AKillAtAnyMomentKeepsEveryUpdateThatHadReturned) {
  fault::TempDir dir;
  const fs::path data = dir / "data", journals = dir / "state" / "skill-npc-editor";
  fs::create_directories(data);
  fault::writeFiles(data, fault::readExampleData());
  const fs::path journalFile =
      journals / journal::journalFileName(journal::databaseRealPath(data / "skill_npc_db.txt"));

  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long> moment(0, 20000);  // µs after the first update
  size_t shortest = SIZE_MAX, longest = 0;
  int torn = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    std::error_code ignored;
    fs::remove(journalFile, ignored);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeEnds[0]);
      updateUntilKilled(data, journals, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    int32_t returned = -1;
    ASSERT_EQ(::read(pipeEnds[0], &returned, sizeof returned), sizeof returned);
    sleepMicroseconds(moment(random));
    ::kill(pid, SIGKILL);
    int32_t number = 0;
    while (::read(pipeEnds[0], &number, sizeof number) == sizeof number) returned = number;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended otherwise: " << status;

    const journal::JournalReading reading = journal::readJournal(fault::readBytes(journalFile));
    ASSERT_TRUE(reading.readable) << "kill " << kill << ": " << reading.rejection;
    ASSERT_GE(static_cast<int64_t>(reading.entries.size()), int64_t{returned} + 1)
        << "kill " << kill << " lost an update whose 更新 had returned";
    for (size_t k = 0; k < reading.entries.size(); ++k)
      ASSERT_EQ(reading.entries[k].values.rate, std::to_string(kFirstRate + k))
          << "kill " << kill << ": entry " << k << " out of order";
    shortest = std::min(shortest, reading.entries.size());
    longest = std::max(longest, reading.entries.size());
    torn += reading.tornTail;
  }
  std::cout << kKills << " kills (seed " << kSeed << "): " << shortest << " to " << longest
            << " updates journalled, " << torn << " torn last entries dropped\n";
  // The kills fell at different moments of the work, not all at one.
  EXPECT_LT(shortest, longest);
}

}  // namespace
