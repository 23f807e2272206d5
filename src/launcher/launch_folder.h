#pragma once
// Where the launcher starts the editor, and the start itself. The editor takes no
// arguments and works on the three data files of its working folder, so the
// launcher only chooses that folder; the path is never handed to the editor.
#include <string>

namespace launcher {

// The folder of a launch's argument: the argument itself when it is a folder, else
// the folder of the file it names ("Open with" on skill_npc_db.txt, which need not
// exist yet). A relative result starts with "./", so that nobody reads a leading
// "-" as an option.
std::string folderOfArgument(const std::string& argument);

// The editor the launcher starts: SKILL_NPC_EDITOR when set (a build tree, for
// tests), else skill-npc-editor beside the launcher itself.
std::string editorProgram(const std::string& launcherPath);

// Enters the folder and replaces this process by the editor, without arguments.
// Returns only on failure, with the reason in English for the launcher's stderr.
std::string startEditorIn(const std::string& folder, const std::string& program);

}  // namespace launcher
