#include "write_path_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "editor/commands/work_recovery.h"
#include "records_by_number.h"
#include "test_files.h"

namespace power {
namespace {

namespace fs = std::filesystem;
using fixture::EditorHarness;

const std::string kJournalGlob = "/state/skill-npc-editor/*.journal";

bool changesSomething(const Operation& operation) {
  return operation.kind != "waiting";
}

// A fresh backing folder with the standard data set and an empty state folder.
void makeBacking(const fs::path& backing, const fs::path& root, const WritePath& path) {
  const EditorHarness standard;
  fs::create_directories(backing / kDataFolder);
  for (const auto& entry : fs::directory_iterator(standard.data))
    fs::copy_file(entry.path(), backing / kDataFolder / entry.path().filename());
  fs::create_directories(backing / "state");
  fs::permissions(backing / "state", fs::perms::owner_all);
  path.prepare(backing, root);
}

// A session on the mount that does what the path does; it ends as a killed editor
// would (the cut may have made every later write fail).
size_t runSession(const WritePath& path, const fs::path& root) {
  EditorHarness h;
  placeOn(h, root);
  h.start();
  Progress progress(root);
  path.act(h, progress);
  return progress.syncedUpdates();
}

bool sameLetters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

std::string rateOn(const EditorHarness& h, int32_t page) {
  return testsupport::recordAt(h.table(), page + 1).rate;
}

// What a start on the files left finds; the problems, if any.
std::vector<std::string> checkWhatIsLeft(const WritePath& path, const fs::path& root,
                                         const std::string& oldBytes, const std::string& newBytes,
                                         size_t syncedUpdates) {
  std::vector<std::string> problems;
  const fs::path database = root / kDataFolder / "skill_npc_db.txt";
  if (!fs::exists(database)) return {"the database is missing"};
  const std::string bytes = testsupport::readBytes(database);
  std::vector<std::string> whole{oldBytes, newBytes};
  if (path.alsoWhole) {
    const std::vector<std::string> more = path.alsoWhole(oldBytes);
    whole.insert(whole.end(), more.begin(), more.end());
  }
  if (std::find(whole.begin(), whole.end(), bytes) == whole.end())
    problems.push_back(bytes.empty() ? "the database is empty"
                                     : "the database is none of its whole states");
  const fs::path backup = root / kDataFolder / "skill_npc_db.txt.save-backup";
  if (fs::exists(backup) && testsupport::readBytes(backup) != oldBytes)
    problems.push_back("the kept copy is not the old bytes whole");

  EditorHarness h;
  placeOn(h, root);
  try {
    h.start();
  } catch (const std::exception& refusal) {
    problems.push_back(std::string("the editor does not start on it: ") + refusal.what());
    return problems;
  }
  h.messages.answers = {ui::MessageResult::Save};  // 復元する
  h.editor->offerRecovery();
  // Each update made and on the disk shows: from the file, or restored.
  std::vector<MadeUpdate> required = path.journalled;
  for (size_t i = 0; i < std::min(syncedUpdates, path.updates.size()); ++i)
    required.push_back(path.updates[i]);
  for (const MadeUpdate& u : required)
    if (rateOn(h, u.page) != u.rate)
      problems.push_back("page " + std::to_string(u.page) + " lost the update to " + u.rate +
                         " (shows " + rateOn(h, u.page) + ")");
  for (const std::vector<MadeUpdate>& group : path.wholeOrNone) {
    const auto shows = [&](const MadeUpdate& u) { return rateOn(h, u.page) == u.rate; };
    const auto showing = std::count_if(group.begin(), group.end(), shows);
    if (showing != 0 && showing != static_cast<std::ptrdiff_t>(group.size()))
      problems.push_back("a step of " + std::to_string(group.size()) + " updates came back as " +
                         std::to_string(showing));
  }
  // Nothing shows that was never made: every record of the data set holds its own
  // values, or a rate that an update made.
  const fixture::Records original = fixture::standardSkillDatabase();
  std::vector<MadeUpdate> all = path.journalled;
  all.insert(all.end(), path.updates.begin(), path.updates.end());
  for (int32_t page = 1; page <= fixture::kStandardLastPage; ++page) {
    for (int f = 0; f < db::kSkillFieldCount; ++f) {
      const std::string shown(testsupport::fieldAt(h.table(), page + 1, f));
      const std::string before = original.at(page).at(f);  // entry 0 is the header
      // An update writes the codes as the lists hold them: in capitals.
      const bool made = std::any_of(all.begin(), all.end(), [&](const MadeUpdate& m) {
        return m.page == page && (f == db::kRate ? m.rate == shown : sameLetters(shown, before));
      });
      if (shown != before && !made)
        problems.push_back("page " + std::to_string(page) + " shows " + shown + " for " + before +
                           ", which no update made");
    }
  }
  return problems;
}

}  // namespace

void Progress::journalSynced() {
  ++syncs_;
  std::ofstream marker(root_ / ("synced-" + std::to_string(syncs_)));
  if (marker) syncedUpdates_ = syncs_;
}

void placeOn(EditorHarness& editor, const fs::path& root) {
  editor.data = root / kDataFolder;
  editor.journalFolder = root / kJournalFolder;
}

size_t durableJournalEntries(const std::vector<Operation>& log) {
  bool folderNamed = false, folderDurable = true, fileNamed = false, fileDurable = true;
  size_t written = 0, synced = 0, durable = 0;
  for (const Operation& o : log) {
    const bool journal = ::fnmatch(kJournalGlob.c_str(), o.path.c_str(), 0) == 0;
    const bool renamedIn =
        o.kind == "rename" && ::fnmatch(kJournalGlob.c_str(), o.to.c_str(), 0) == 0;
    if (o.kind == "mkdir" && o.path == "/state/skill-npc-editor") {
      folderNamed = true;
      folderDurable = false;
    } else if (o.kind == "sync" && o.path == "/state" && folderNamed) {
      folderDurable = true;
    } else if (o.kind == "create" && journal) {
      fileNamed = true;
      fileDurable = false;
    } else if (o.kind == "sync" && o.path == "/state/skill-npc-editor" && fileNamed) {
      fileDurable = true;
    } else if (o.kind == "write" && journal) {
      ++written;
    } else if (o.kind == "sync" && journal) {
      synced = written;
    } else if ((o.kind == "unlink" || o.kind == "truncate") && journal) {
      return durable;  // cleared: the entries are in the file now
    } else if (renamedIn) {
      return durable;  // rewritten whole
    }
    if (folderDurable && fileDurable) durable = std::max(durable, synced);
  }
  return durable;
}

namespace {

// One run cut after the rule (or at the end, when it is empty), then a start on
// what is left.
CutOutcome cutAndCheck(const WritePath& path, const fs::path& backing, const fs::path& root,
                       const std::string& rule, const std::string& oldBytes,
                       const std::string& newBytes) {
  CutOutcome outcome{rule.empty() ? "at the end" : rule, {}};
  fs::remove_all(backing);
  makeBacking(backing, root, path);
  std::vector<Operation> log;
  size_t synced = 0;
  {
    ForgetfulMount mount(
        backing, root,
        rule.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--cut-after", rule});
    synced = runSession(path, root);
    mount.cut();
    if (!rule.empty() && !mount.cutByRule()) outcome.problems.push_back("the moment never came");
    log = mount.log();
  }
  // The path ran to its end: what it wrote is all on the disk.
  const std::string left = testsupport::readBytes(backing / kDataFolder / "skill_npc_db.txt");
  if (rule.empty() && left != newBytes)
    outcome.problems.push_back("the database written to the end is not on the disk");
  ForgetfulMount mount(backing, root);
  // Told synced, or synced on the disk as the log shows (the cut came right after).
  synced = std::max(synced, durableJournalEntries(log));
  const auto found = checkWhatIsLeft(path, root, oldBytes, newBytes, synced);
  outcome.problems.insert(outcome.problems.end(), found.begin(), found.end());
  return outcome;
}

}  // namespace

std::vector<CutOutcome> walk(const WritePath& path) {
  // To the end once, with a clean unmount: the operations, the old bytes, the new.
  testsupport::TempDir dir;
  const fs::path backing = dir / "backing", root = dir / "mnt";
  fs::create_directory(root);
  makeBacking(backing, root, path);
  const fs::path database = backing / kDataFolder / "skill_npc_db.txt";
  const std::string oldBytes = testsupport::readBytes(database);
  std::vector<Operation> operations;
  {
    ForgetfulMount mount(backing, root);
    runSession(path, root);
    mount.unmount();
    operations = mount.log();
  }
  const std::string newBytes = testsupport::readBytes(database);

  std::vector<CutOutcome> outcomes{cutAndCheck(path, backing, root, "", oldBytes, newBytes)};
  std::vector<size_t> moments = path.moments ? path.moments(operations) : std::vector<size_t>{};
  if (moments.empty())
    for (size_t i = 0; i < operations.size(); ++i)
      if (changesSomething(operations[i])) moments.push_back(i);
  for (const size_t moment : moments)
    outcomes.push_back(cutAndCheck(path, backing, root, cutAfterOperation(operations, moment),
                                   oldBytes, newBytes));
  return outcomes;
}

}  // namespace power
