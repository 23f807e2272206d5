#pragma once
// A write path of the editor walked moment by moment: the editor does something on
// a forgetful mount once to the end, to learn each operation it makes; then, for
// each operation, again from the same files with the power cut right after it.
// After each cut an editor starts on what is left and the walk checks it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor_harness.h"
#include "forgetful_mount.h"

namespace power {

// The folders inside the mount: the data folder, and the state folder whose
// journal folder the editor makes on its first update.
inline constexpr const char* kDataFolder = "data";
inline constexpr const char* kJournalFolder = "state/skill-npc-editor";

// One update the walk makes: the rate shown on a page.
struct MadeUpdate {
  int32_t page;
  std::string rate;
};

// What a session on the mount was told had reached the disk before the cut.
class Progress {
 public:
  explicit Progress(std::filesystem::path root) : root_(std::move(root)) {}
  // The editor says the journal is on the disk (its sync returned). Counts when the
  // power was still on after it: an operation on the mount still works.
  void journalSynced();
  size_t syncedUpdates() const { return syncedUpdates_; }

 private:
  std::filesystem::path root_;
  size_t syncs_ = 0, syncedUpdates_ = 0;
};

struct WritePath {
  std::string name;
  // Sets up the backing folder (the standard data set is there already); it may
  // mount it at root for an earlier session.
  std::function<void(const std::filesystem::path& backing, const std::filesystem::path& root)>
      prepare = [](const auto&, const auto&) {};
  // What the editor does on the mount; after the k-th update and the journal's
  // sync, it tells progress.
  std::function<void(fixture::EditorHarness& editor, Progress& progress)> act;
  // The updates act makes, in order.
  std::vector<MadeUpdate> updates;
  // Updates already in a journal of an earlier session (made and synced there).
  std::vector<MadeUpdate> journalled;
  // Whole states of the database besides the old bytes and the new, from the old
  // bytes (another program's change meanwhile, on the disk before the editor's).
  std::function<std::vector<std::string>(const std::string& oldBytes)> alsoWhole;
  // Groups of updates made as one step (a replacement across records): after a
  // cut each group shows whole or not at all.
  std::vector<std::vector<MadeUpdate>> wholeOrNone;
  // Which moments to cut at (indexes into the operations of the run to the end);
  // all when empty.
  std::function<std::vector<size_t>(const std::vector<Operation>&)> moments;
};

// What one cut left, as the walk found it.
struct CutOutcome {
  std::string moment;  // the --cut-after rule
  std::vector<std::string> problems;
};

// Walks the path; returns one outcome for each moment cut at.
std::vector<CutOutcome> walk(const WritePath& path);

// The editor on a mounted data set: data and journal folder on the mount.
void placeOn(fixture::EditorHarness& editor, const std::filesystem::path& root);

// How many of the journal's entries written (one write each) were on the disk when
// the log ended: the file's bytes synced, its name in the journal folder synced, the
// journal folder's name in the state folder synced.
size_t durableJournalEntries(const std::vector<Operation>& log);

}  // namespace power
