/*
 * Works out where a database's journal lies and opens the folder and the file with their owner,
 * type and mode checked. The database's resolved path is hashed into the file name, and the file
 * is opened relative to a folder descriptor, not by its full path. Both openers settle owner and
 * mode on the descriptor they return, since a name can come to mean something else between two
 * calls. Failures are thrown as JournalProblem; an absent folder or file without create is an
 * invalid descriptor instead.
 */
#include "journal/journal_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "db/content_hash.h"

namespace journal {
namespace {

std::string quoted(const std::filesystem::path& path) {
  return "「" + path.string() + "」";
}

[[noreturn]] void failWith(const std::string& what, int error) {
  throw JournalProblem(what + ": " + db::systemReason(error));
}

// Makes each missing folder on the way, 0700 as the state folder should be. Each
// new name is synced into the folder above it: else a power cut could take the
// folder, and every journal in it, after their own syncs.
void makeFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const auto& part : folder) {
    // The folder that will hold the new name: "." for the first part of a relative path, "/" for
    // "a" in "/a".
    const std::filesystem::path above = made.empty() ? std::filesystem::path(".") : made;
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0) {
      // Parts already there are passed over, even one that is not a folder: making the next part,
      // or the caller's check of the last, then fails.
      if (errno != EEXIST) failWith(quoted(made) + " を作れません", errno);
      continue;
    }
    const db::UniqueFd parent(::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.valid() || ::fsync(parent.get()) != 0)
      failWith(quoted(made) + " をディスクに書き込めません", errno);
  }
}

// The checks shared by the folder and the journal: not a link, the user's own.
void checkOwnership(const struct stat& status, const std::string& name) {
  if (status.st_uid != ::geteuid())
    throw JournalProblem(name + " はほかのユーザーのものなので使いません");
}

}  // namespace

std::filesystem::path journalFolderPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative value is passed over as if unset, so the journals' place never depends on the
  // working directory.
  if (state && state[0] == '/') return std::filesystem::path(state) / kProgramFolder;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return std::filesystem::path(home) / ".local" / "state" / kProgramFolder;
  return {};
}

std::filesystem::path databaseRealPath(const std::filesystem::path& databaseFile) {
  std::error_code error;
  // Also resolves a path whose last parts do not exist yet. Two links to one file give one path,
  // and so one journal.
  std::filesystem::path real = std::filesystem::weakly_canonical(databaseFile, error);
  if (error) real = std::filesystem::absolute(databaseFile, error);
  return error ? databaseFile : real;
}

std::string journalFileName(const std::filesystem::path& realPath) {
  char name[32];
  // Padded with zeros to 16 digits: a hash of 0x2a gives "000000000000002a.journal".
  std::snprintf(name, sizeof name, "%016llx.journal",
                static_cast<unsigned long long>(db::ContentHash::of(realPath.native())));
  return name;
}

db::UniqueFd openJournalFolder(const std::filesystem::path& folder, bool create) {
  if (folder.empty())
    throw JournalProblem(
        "編集の控えを置くフォルダが分かりません(HOME も XDG_STATE_HOME もありません)");
  const std::string name = "編集の控えのフォルダ " + quoted(folder);
  struct stat status {};
  // lstat looks at the link itself, where stat would follow it and hide it from the check below.
  if (::lstat(folder.c_str(), &status) != 0) {
    if (errno != ENOENT) failWith(name + " を調べられません", errno);
    if (!create) return {};
    makeFolders(folder);
    if (::lstat(folder.c_str(), &status) != 0) failWith(name + " を調べられません", errno);
  }
  if (S_ISLNK(status.st_mode)) throw JournalProblem(name + " はリンクなので使いません");
  if (!S_ISDIR(status.st_mode)) throw JournalProblem(name + " はフォルダではないので使いません");
  db::UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) failWith(name + " を開けません", errno);
  // Checked again on what was opened: the name may have been swapped meanwhile.
  if (::fstat(fd.get(), &status) != 0) failWith(name + " を調べられません", errno);
  checkOwnership(status, name);
  // Any group or other bit counts: 0755 & 077 is 055, so that folder becomes 0700.
  if ((status.st_mode & 077) != 0 && ::fchmod(fd.get(), 0700) != 0)
    failWith(name + " をほかのユーザーから閉ざせません", errno);
  return fd;
}

db::UniqueFd openJournalFile(int folder, const std::string& name, bool create) {
  const std::string what = "編集の控え 「" + name + "」";
  // O_NONBLOCK keeps the open from waiting on a special file, which the type check then refuses.
  // Without O_EXCL, O_CREAT opens an existing journal with its contents kept.
  const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
  db::UniqueFd fd(::openat(folder, name.c_str(), flags, 0600));
  if (!fd.valid()) {
    if (errno == ENOENT && !create) return {};
    if (errno == ELOOP) throw JournalProblem(what + " はリンクなので使いません");
    failWith(what + " を開けません", errno);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) failWith(what + " を調べられません", errno);
  if (!S_ISREG(status.st_mode))
    throw JournalProblem(what + " は通常のファイルではないので使いません");
  checkOwnership(status, what);
  if (status.st_nlink > 1)
    throw JournalProblem(what + " はほかの名前にもリンクされているので使いません");
  // Comes after the checks, so a file refused for its owner or a second name keeps its mode.
  if ((status.st_mode & 077) != 0 && ::fchmod(fd.get(), 0600) != 0)
    failWith(what + " をほかのユーザーから閉ざせません", errno);
  return fd;
}

}  // namespace journal
