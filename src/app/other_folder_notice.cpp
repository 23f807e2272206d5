/*
 * Compares the two folders by spelling first and by file system identity second, and builds the
 * message only when they differ.
 */
#include "app/other_folder_notice.h"

#include <system_error>

#include "editor/commands/command_messages.h"

namespace app {

namespace {
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Equal spellings settle it without the disk, so a folder that has since vanished still equals
  // itself.
  if (a == b) return true;
  std::error_code error;
  // A folder that has gone or cannot be looked at is another folder.
  return std::filesystem::equivalent(a, b, error) && !error;
}

std::string shown(const std::filesystem::path& folder) {
  // u8string yields UTF-8 in char8_t units, which std::string takes only through the iterator
  // copy.
  const std::u8string text = folder.u8string();
  return "　" + std::string(text.begin(), text.end());
}
}  // namespace

std::optional<ui::Message> otherFolderNotice(const std::filesystem::path& editedFolder,
                                             const std::filesystem::path& launchFolder) {
  // The empty test goes first: an empty path would otherwise count as another folder.
  if (launchFolder.empty() || sameFolder(editedFolder, launchFolder)) return std::nullopt;
  ui::Message m;
  m.title = editor::kDialogTitle;
  m.text = "エディタはすでに起動していて、次のフォルダのデータベースを編集しています\r\n" +
           shown(editedFolder) +
           "\r\n次のフォルダから起動されましたが、そのフォルダのファイルは開いていません\r\n" +
           shown(launchFolder) +
           "\r\n別のフォルダを編集するには、このエディタを閉じてから、そのフォルダで起動して下さい";
  m.buttons = ui::MessageButtons::Ok;
  m.icon = ui::MessageIcon::Exclamation;
  m.defaultButton = ui::MessageResult::Ok;
  return m;
}

}  // namespace app
