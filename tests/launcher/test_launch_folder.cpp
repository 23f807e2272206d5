// Where the launcher starts the editor and how: the folder of its argument, the
// program it finds, and the start itself in a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "launcher/launch_folder.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

TEST(LaunchFolder, IsTheFolderOfTheArgument) {
  const testsupport::TempDir root;
  fs::create_directory(root / "-data with blanks");
  const std::string data = (root / "-data with blanks").string();
  struct Case {
    const char* what;
    std::string argument;
    std::string folder;
  };
  const Case cases[] = {
      {"a file, absolute", data + "/skill_npc_db.txt", data},
      {"a file that is not there yet", data + "/new.txt", data},
      {"a folder, absolute", data, data},
      {"a file, relative with a leading dash", "-data/skill_npc_db.txt", "./-data"},
      {"a file of the current folder", "skill_npc_db.txt", "."},
      {"a file at the root", "/skill_npc_db.txt", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(launcher::folderOfArgument(c.argument), c.folder) << c.what;
}

TEST(LaunchFolder, TheEditorIsNamedByTheEnvironmentOrLiesBesideTheLauncher) {
  const QByteArray saved = qgetenv("SKILL_NPC_EDITOR");
  qputenv("SKILL_NPC_EDITOR", "/opt/build/skill-npc-editor");
  EXPECT_EQ(launcher::editorProgram("skill-npc-editor-launcher"), "/opt/build/skill-npc-editor");
  qunsetenv("SKILL_NPC_EDITOR");
  // Beside the running program, even when it was started by its name alone.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(launcher::editorProgram("skill-npc-editor-launcher"),
            (self.parent_path() / "skill-npc-editor").string());
  if (!saved.isNull()) qputenv("SKILL_NPC_EDITOR", saved);
}

// Runs startEditorIn in a child; the child's exit status, and what it wrote.
struct Start {
  int status = -1;
  std::string failure;
};
Start startInChild(const std::string& folder, const std::string& program,
                   const fs::path& failureFile) {
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string failure = launcher::startEditorIn(folder, program);
    testsupport::writeBytes(failureFile, failure);
    ::_exit(99);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Start start;
  start.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (fs::exists(failureFile)) start.failure = testsupport::readBytes(failureFile);
  return start;
}

TEST(LaunchFolder, TheEditorStartsInTheFolderWithoutArguments) {
  const testsupport::TempDir root;
  fs::create_directory(root / "data folder");
  // A stand-in editor that tells where it runs and what it was given.
  const fs::path program = root / "editor";
  testsupport::writeBytes(
      program, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$(pwd)\" \"$#\" > \"$0.out\"\nexit 7\n");
  fs::permissions(program, fs::perms::owner_all);
  // A relative program path still names the program after the folder changed.
  const fs::path relative = fs::relative(program, fs::current_path());
  const Start start =
      startInChild((root / "data folder").string(), relative.string(), root / "failure");
  EXPECT_EQ(start.status, 7) << start.failure;
  EXPECT_EQ(testsupport::readBytes(root / "editor.out"), (root / "data folder").string() + "\n0\n");
}

TEST(LaunchFolder, AFailedStartSaysWhy) {
  const testsupport::TempDir root;
  const Start noFolder =
      startInChild((root / "missing").string(), "/bin/true", root / "failure-folder");
  EXPECT_EQ(noFolder.status, 99);
  EXPECT_NE(noFolder.failure.find("cannot enter the folder"), std::string::npos)
      << noFolder.failure;
  const Start noProgram = startInChild(root.path().string(), (root / "missing-editor").string(),
                                       root / "failure-program");
  EXPECT_EQ(noProgram.status, 99);
  EXPECT_NE(noProgram.failure.find("cannot start"), std::string::npos) << noProgram.failure;
}

}  // namespace
