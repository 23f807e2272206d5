/*
 * Turns a launch argument into a folder, finds the editor's program, and replaces the running
 * process with it inside that folder.
 */
#include "launcher/launch_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace launcher {

namespace {
std::string withDotSlash(std::string folder) {
  // A bare file name has an empty parent path, so skill_npc_db.txt gives "." while -x/a.txt gives
  // "./-x".
  if (folder.empty()) return ".";
  return folder.front() == '/' ? folder : "./" + folder;
}
}  // namespace

std::string folderOfArgument(const std::string& argument) {
  // With error passed in, a path that does not exist yields false instead of throwing.
  std::error_code error;
  if (std::filesystem::is_directory(argument, error)) return withDotSlash(argument);
  return withDotSlash(std::filesystem::path(argument).parent_path().string());
}

std::string editorProgram(const std::string& launcherPath) {
  if (const char* named = std::getenv("SKILL_NPC_EDITOR"); named != nullptr && *named != '\0')
    return named;
  // /proc/self/exe rather than argv[0]: a launch through the PATH gives only the name.
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the editor is looked for beside the path the caller gave.
  if (error) self = launcherPath;
  return (self.parent_path() / "skill-npc-editor").string();
}

std::string startEditorIn(const std::string& folder, const std::string& program) {
  // The program's path is made absolute first: the working folder changes below.
  std::error_code error;
  const std::string absoluteProgram = std::filesystem::absolute(program, error).string();
  if (::chdir(folder.c_str()) != 0)
    return "cannot enter the folder " + folder + ": " + std::strerror(errno);
  // Argument zero is the program's own path; execv needs the null to find the end of the list.
  char* const arguments[] = {const_cast<char*>(absoluteProgram.c_str()), nullptr};
  ::execv(absoluteProgram.c_str(), arguments);
  // Reached when execv has failed, since on success it does not return.
  return "cannot start " + absoluteProgram + ": " + std::strerror(errno);
}

}  // namespace launcher
