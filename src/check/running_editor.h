#pragma once
// Whether the editor runs with a data folder open: the editor of a graphical session
// holds its single-instance lock (flock on skill-npc-editor-<key>.lock in the user's
// runtime folder) for as long as it runs, and works in the folder whose files it has
// read. --fix does not write a file that such an editor holds in memory.
//
// The locks are read from the system's table of locks (/proc/locks), never taken: a
// lock taken here, however briefly, could make an editor that starts at that moment
// take itself for a second instance.
#include <filesystem>
#include <optional>
#include <vector>

namespace check {

// The folders where this user's lock files may be: $XDG_RUNTIME_DIR, and the
// temporary folder with and without the runtime-<user> folder a missing
// $XDG_RUNTIME_DIR makes.
std::vector<std::filesystem::path> lockFolders();

// The process id of an editor whose lock file is in one of folders and that works
// in folder, or nothing.
std::optional<long> editorRunningIn(const std::filesystem::path& folder,
                                    const std::vector<std::filesystem::path>& folders);

}  // namespace check
