#pragma once
// Where the recovery journals live: the user's state folder ($XDG_STATE_HOME, else
// ~/.local/state), in a folder of the program's own, never beside the data (a data
// folder may be shared with a server or a version-control checkout). One journal
// per database file, named by a hash of the file's real path.
//
// A folder or journal that is a link, or that belongs to another user, is not used:
// someone else could read the user's work there, or plant changes in it.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "db/system_file.h"

namespace journal {

// Why the journal cannot be used or written; what() is Japanese, for a message.
class JournalProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kProgramFolder = "skill-npc-editor";

// $XDG_STATE_HOME/skill-npc-editor when that is an absolute path, else
// $HOME/.local/state/skill-npc-editor. Empty when neither can be found.
std::filesystem::path journalFolderPath();

// The database file's real path (links followed), as the journal names it.
std::filesystem::path databaseRealPath(const std::filesystem::path& databaseFile);

// The journal's file name for a database: "<16 hex digits>.journal".
std::string journalFileName(const std::filesystem::path& realPath);

// Opens the folder for journals. With create, makes it (and missing parents) with
// mode 0700; without, an absent folder gives an invalid descriptor. A folder of the
// user's own with wider permissions is narrowed to 0700. Throws JournalProblem for
// a link, a folder of another user, anything that is not a folder, or a failure.
db::UniqueFd openJournalFolder(const std::filesystem::path& folder, bool create);

// Opens a journal in the folder for reading and writing; with create, makes it
// (mode 0600) when it is not there. An absent journal without create gives an
// invalid descriptor. Throws JournalProblem for a link (also a second hard link), a
// file of another user, anything that is not a regular file, or a failure.
db::UniqueFd openJournalFile(int folder, const std::string& name, bool create);

}  // namespace journal
