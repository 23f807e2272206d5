#pragma once
// A later launch from another folder still ends without a window of its own, but
// the running editor, brought to the front, tells the user which folder it edits
// and that the other folder's files were not opened, so that nobody goes on
// editing the wrong file unawares.
#include <filesystem>
#include <optional>

#include "ui/message_box.h"

namespace app {

// The notice for a launch from launchFolder while the editor edits the files of
// editedFolder; none when both name the same folder (links and "." followed) or
// when the launch named no folder.
std::optional<ui::Message> otherFolderNotice(const std::filesystem::path& editedFolder,
                                             const std::filesystem::path& launchFolder);

}  // namespace app
