#pragma once
// A full file system for one child process: a small tmpfs mounted on a folder in a
// private mount namespace (it goes with the child), then filled to the last byte.
#include <filesystem>
#include <string>

namespace fault {

// Mounts the tmpfs on dir. Returns "skip: ..." where the machine does not allow it
// (no root, no mount namespaces), else an empty text.
std::string mountFullTmpfs(const std::filesystem::path& dir);

// Fills the file system that holds dir with the file dir/filler until a write fails.
void fillFileSystem(const std::filesystem::path& dir);

}  // namespace fault
