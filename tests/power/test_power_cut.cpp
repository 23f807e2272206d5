// The editor's write paths with the power cut at every moment: a journal entry and
// its sync, a save through a replacement file, a save in place with its kept copy,
// an add's append, the journal rewritten by a restore. After each cut an editor
// starts on what is left: the database is the old bytes or the new, whole; a kept
// copy is the old bytes whole; every update whose journal entry was on the disk
// comes back, and nothing comes back that was never made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "editor/commands/work_recovery.h"
#include "test_files.h"
#include "write_path_walk.h"

namespace {

namespace fs = std::filesystem;
using fixture::EditorHarness;
using power::MadeUpdate;
using power::Operation;
using power::WritePath;

const MadeUpdate kUpdateA{fixture::kExactCodes, "1111"};
const MadeUpdate kUpdateB{fixture::kSmallLetters, "4444"};
const MadeUpdate kUpdateC{fixture::kOtherExactCodes, "2222"};  // a page no replacement takes

void update(EditorHarness& h, const MadeUpdate& u) {
  h.showPage(u.page);
  h.form.Text1P.userEdit(u.rate);
  h.form.Command1.click();
}

void updateAndSync(EditorHarness& h, const MadeUpdate& u, power::Progress& progress) {
  update(h, u);
  h.editor->syncJournal();
  progress.journalSynced();
}

void expectEveryMomentWhole(const WritePath& path, size_t fewestMoments) {
  const std::vector<power::CutOutcome> outcomes = power::walk(path);
  EXPECT_GE(outcomes.size(), fewestMoments) << "the walk found fewer moments than the path has";
  for (const power::CutOutcome& outcome : outcomes) {
    SCOPED_TRACE(path.name + ", cut " + outcome.moment);
    for (const std::string& problem : outcome.problems) ADD_FAILURE() << problem;
  }
}

// An earlier session on the mount, which leaves its journal as work left it.
void earlierSession(const fs::path& backing, const fs::path& root,
                    const std::function<void(EditorHarness&, power::Progress&)>& work) {
  power::ForgetfulMount mount(backing, root);
  {
    EditorHarness h;
    power::placeOn(h, root);
    h.start();
    power::Progress progress(root);
    work(h, progress);
  }
  mount.unmount();
}

// A journal of an earlier session on the mount: both updates, synced.
void earlierSessionJournal(const fs::path& backing, const fs::path& root) {
  earlierSession(backing, root, [](EditorHarness& h, power::Progress& progress) {
    updateAndSync(h, kUpdateA, progress);
    updateAndSync(h, kUpdateB, progress);
  });
}

// 復元する at the start, and the journal on the disk.
void restoreAndSync(EditorHarness& h, power::Progress&) {
  h.messages.answers = {ui::MessageResult::Save};
  EXPECT_EQ(h.editor->offerRecovery(), editor::RecoveryOutcome::Restored);
  h.editor->syncJournal();
}

// The moments of a long write: the first, a middle and the last write in the
// data folder, and every other operation there (the folder's syncs too).
std::vector<size_t> someMomentsOfTheData(const std::vector<Operation>& operations) {
  std::vector<size_t> writes, others;
  for (size_t i = 0; i < operations.size(); ++i) {
    if (operations[i].path.rfind("/data", 0) != 0) continue;  // the folder too
    (operations[i].kind == "write" ? writes : others).push_back(i);
  }
  std::vector<size_t> moments = others;
  if (!writes.empty())
    for (const size_t i : {writes.front(), writes[writes.size() / 2], writes.back()})
      moments.push_back(i);
  return moments;
}

TEST(PowerCut, EveryMomentOfJournalEntriesAndTheirSyncs) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "two updates";
  path.act = [](EditorHarness& h, power::Progress& progress) {
    updateAndSync(h, kUpdateA, progress);
    updateAndSync(h, kUpdateB, progress);
  };
  path.updates = {kUpdateA, kUpdateB};
  // mkdir, create, write, sync, sync of the folder, write, sync
  expectEveryMomentWhole(path, 7);
}

// すべて置換 of the rate of LT_MEND's records (pages 3, 6 and 8): one step, written by
// the journal's thread; the replacement ends once it is on the disk.
const std::vector<MadeUpdate> kReplaced = {{3, "5555"}, {6, "5555"}, {8, "5555"}};

void replaceRates(EditorHarness& h) {
  fixture::prepareReplacement(h, "LT_MEND", db::kSkillId, db::kRate, "5555");
  h.messages.answers = {ui::MessageResult::Yes};
  h.form.findWindow.replaceAll.click();
}

TEST(PowerCut, EveryMomentOfAReplacementAcrossRecords) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "an update, then a replacement across records";
  path.act = [](EditorHarness& h, power::Progress& progress) {
    updateAndSync(h, kUpdateA, progress);
    replaceRates(h);
    // Ended, so on the disk: each of its updates counts as synced.
    for (size_t i = 0; i < kReplaced.size(); ++i) progress.journalSynced();
  };
  path.updates = {kUpdateA};
  path.updates.insert(path.updates.end(), kReplaced.begin(), kReplaced.end());
  path.wholeOrNone = {kReplaced};
  // mkdir, create, write, sync, sync of the folder, the batch's write, its sync
  expectEveryMomentWhole(path, 7);
}

TEST(PowerCut, EveryMomentOfASaveThroughAReplacementFile) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "an update saved";
  path.act = [](EditorHarness& h, power::Progress& progress) {
    updateAndSync(h, kUpdateA, progress);
    h.form.Command3.click();
  };
  path.updates = {kUpdateA};
  expectEveryMomentWhole(path, 10);
}

TEST(PowerCut, EveryMomentOfASaveInPlaceWithItsKeptCopy) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "an update saved into a file with a second name";
  path.prepare = [](const fs::path& backing, const fs::path&) {
    fs::create_hard_link(backing / power::kDataFolder / "skill_npc_db.txt",
                         backing / power::kDataFolder / "second-name.txt");
  };
  path.act = [](EditorHarness& h, power::Progress& progress) {
    updateAndSync(h, kUpdateA, progress);
    h.form.Command3.click();
    std::error_code cutOff;  // after a cut nothing can be looked at
    EXPECT_FALSE(fs::exists(h.data / "skill_npc_db.txt.save-backup", cutOff));
  };
  path.updates = {kUpdateA};
  expectEveryMomentWhole(path, 12);
}

TEST(PowerCut, EveryMomentOfAnAddsAppend) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "an update, then the record added";
  path.act = [](EditorHarness& h, power::Progress& progress) {
    updateAndSync(h, kUpdateA, progress);
    h.form.Command2.click();  // Yes, the default
  };
  path.updates = {kUpdateA};
  expectEveryMomentWhole(path, 7);
}

// Another program appends a record and syncs it, as a careful writer does.
const std::string kTheirLine = "LEAF_WORM,IDLE_ST,WP_STRIKE,1,1,1,1,0,0,0\r\n";

void anotherProgramAppends(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return;  // the power is gone
  if (::write(fd, kTheirLine.data(), kTheirLine.size()) == ssize_t(kTheirLine.size())) ::fsync(fd);
  ::close(fd);
}

TEST(PowerCut, EveryMomentOfAnAddAfterAnotherProgramsChange) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "an update, another program's record, then the record added";
  path.act = [](EditorHarness& h, power::Progress& progress) {
    updateAndSync(h, kUpdateA, progress);
    anotherProgramAppends(h.databaseFile());
    h.form.Command2.click();  // Yes, the default: read again, the update carried
    h.editor->syncJournal();
    progress.journalSynced();
  };
  path.updates = {kUpdateA};
  path.alsoWhole = [](const std::string& oldBytes) {
    return std::vector<std::string>{oldBytes + kTheirLine};
  };
  // ... the journal written anew for the file read again, and the append.
  expectEveryMomentWhole(path, 14);
}

TEST(PowerCut, EveryMomentOfTheJournalRewrittenByARestore) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "a restore of an earlier session's journal";
  path.prepare = earlierSessionJournal;
  path.act = restoreAndSync;
  path.journalled = {kUpdateA, kUpdateB};
  expectEveryMomentWhole(path, 4);
}

// The same journal restored after another program appended a record: the journal
// is written anew for the file as it reads now.
TEST(PowerCut, EveryMomentOfTheJournalRewrittenForAChangedFile) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "a restore onto a file another program appended to";
  path.prepare = [](const fs::path& backing, const fs::path& root) {
    earlierSessionJournal(backing, root);
    anotherProgramAppends(backing / power::kDataFolder / "skill_npc_db.txt");
  };
  path.act = restoreAndSync;
  path.journalled = {kUpdateA, kUpdateB};
  // the new journal's create, write, sync, rename, sync of the folder
  expectEveryMomentWhole(path, 5);
}

// A replacement restored goes on in the journal that holds it: an update after
// the restore follows it there, and the replacement still comes back whole.
TEST(PowerCut, EveryMomentOfAnUpdateAfterAReplacementRestored) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "a replacement restored, then an update";
  path.prepare = [](const fs::path& backing, const fs::path& root) {
    earlierSession(backing, root, [](EditorHarness& h, power::Progress& progress) {
      updateAndSync(h, kUpdateA, progress);
      replaceRates(h);
    });
  };
  path.act = [](EditorHarness& h, power::Progress& progress) {
    restoreAndSync(h, progress);
    updateAndSync(h, kUpdateC, progress);
  };
  path.journalled = {kUpdateA};
  path.journalled.insert(path.journalled.end(), kReplaced.begin(), kReplaced.end());
  path.updates = {kUpdateC};
  path.wholeOrNone = {kReplaced};
  // the entry's write and its sync
  expectEveryMomentWhole(path, 2);
}

TEST(PowerCut, SomeMomentsOfALargeSave) {
  POWER_SKIP_WITHOUT_FUSE();
  WritePath path;
  path.name = "an update saved into a large database";
  path.prepare = [](const fs::path& backing, const fs::path&) {
    fixture::Records records = fixture::standardSkillDatabase();
    const fixture::Items copied = records.at(1);
    records.insert(records.end(), 40000, copied);
    fixture::writeItemFile(backing / power::kDataFolder / "skill_npc_db.txt", records);
  };
  path.act = [](EditorHarness& h, power::Progress& progress) {
    updateAndSync(h, kUpdateA, progress);
    h.form.Command3.click();
  };
  path.updates = {kUpdateA};
  path.moments = someMomentsOfTheData;
  expectEveryMomentWhole(path, 6);
}

// The journal reaches the disk by itself, soon after the update: nobody asks for
// its sync, the test only waits for the disk to hold it (on a busy machine the
// second it takes may stretch, hence the wider deadline), then cuts the power.
TEST(PowerCut, TheJournalReachesTheDiskUnasked) {
  POWER_SKIP_WITHOUT_FUSE();
  testsupport::TempDir dir;
  const fs::path backing = dir / "backing", root = dir / "mnt";
  fs::create_directories(backing / "state");
  fs::create_directory(root);
  {
    const EditorHarness standard;
    fs::copy(standard.data, backing / power::kDataFolder);
  }
  bool onDisk = false;
  {
    power::ForgetfulMount mount(backing, root);
    EditorHarness h;
    power::placeOn(h, root);
    h.start();
    // The first entry starts the writer's thread, the second finds it waiting.
    const MadeUpdate updates[] = {kUpdateA, kUpdateB};
    for (size_t made = 1; made <= std::size(updates); ++made) {
      update(h, updates[made - 1]);
      onDisk = false;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!onDisk && std::chrono::steady_clock::now() < deadline) {
        onDisk = power::durableJournalEntries(mount.log()) >= made;
        if (!onDisk) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!onDisk) break;
    }
    mount.cut();  // before the editor ends: its end syncs too
  }
  EXPECT_TRUE(onDisk) << "a journal entry was not on the disk within 10 s";
  power::ForgetfulMount mount(backing, root);
  EditorHarness next;
  power::placeOn(next, root);
  next.start();
  next.messages.answers = {ui::MessageResult::Save};  // 復元する
  EXPECT_EQ(next.editor->offerRecovery(), editor::RecoveryOutcome::Restored);
  for (const MadeUpdate& u : {kUpdateA, kUpdateB})
    EXPECT_EQ(next.table().record(u.page + 1).rate, u.rate) << "page " << u.page;
}

}  // namespace
