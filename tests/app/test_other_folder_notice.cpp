// The notice of a launch from another folder: none for the folder being edited,
// however it is named; both folders in it otherwise.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "app/other_folder_notice.h"

namespace {

namespace fs = std::filesystem;

// The four launch paths differ as text and lead to one folder, so comparing strings would not be
// enough: the dots and the link have to be resolved.
TEST(OtherFolderNotice, TheEditedFolderUnderAnyNameGivesNone) {
  QTemporaryDir dir;
  const fs::path edited = dir.path().toStdString();
  // sub must exist for the system to resolve sub/.., and link points back at the folder that holds
  // it.
  fs::create_directory(edited / "sub");
  fs::create_directory_symlink(edited, edited / "link");
  const fs::path sameFolders[] = {edited, edited / "sub" / "..", edited / "link", edited / "."};
  for (const fs::path& launch : sameFolders) {
    SCOPED_TRACE(launch);
    EXPECT_FALSE(app::otherFolderNotice(edited, launch));
  }
  EXPECT_FALSE(app::otherFolderNotice(edited, {}));  // a request that named no folder
}

TEST(OtherFolderNotice, AnotherFolderIsNamedBesideTheEditedOne) {
  QTemporaryDir dir;
  const fs::path edited = dir.path().toStdString();
  fs::create_directory(edited / "其の他");
  // gone is never created: a launch folder that does not exist still gets its notice.
  const fs::path otherFolders[] = {edited / "其の他", edited / "gone"};
  for (const fs::path& launch : otherFolders) {
    SCOPED_TRACE(launch);
    const auto notice = app::otherFolderNotice(edited, launch);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(notice->icon, ui::MessageIcon::Exclamation);
    const std::string& text = notice->text;
    // The line end is part of the search because the edited path is a prefix of the launch path;
    // without it, this could match inside the launch folder's line.
    const size_t editedAt = text.find("　" + edited.string() + "\r\n");
    const size_t launchAt = text.find("　" + launch.string() + "\r\n");
    ASSERT_NE(editedAt, std::string::npos) << text;
    ASSERT_NE(launchAt, std::string::npos) << text;
    EXPECT_LT(editedAt, launchAt);
    EXPECT_NE(text.find("編集しています"), std::string::npos);
    EXPECT_NE(text.find("開いていません"), std::string::npos);
  }
}

}  // namespace
