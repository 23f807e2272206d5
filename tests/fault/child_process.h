#pragma once
// Runs a check in a forked child, for faults that change the process itself (a file
// size limit, a private mount, another user) or that kill it. The child reports what
// went wrong as text; an empty text means every check held.
#include <sys/types.h>
#include <functional>
#include <string>

#include "unprivileged_user.h"

namespace fault {

struct ChildOptions {
  // Drops root to the unprivileged user 65534 first, so that permission bits hold.
  bool unprivileged = false;
  // Limits the size of any file the child writes (the soft RLIMIT_FSIZE), with
  // SIGXFSZ ignored, so that a write past it fails with EFBIG. 0: no limit.
  long long fileSizeLimit = 0;
};

// Forks, applies the options, runs check and returns its text (or why the child
// did not finish).
std::string runInChild(const std::function<std::string()>& check, ChildOptions options = {});

// Limits this process's files to bytes (the soft RLIMIT_FSIZE), SIGXFSZ ignored:
// a write past the limit fails with EFBIG. Meant for a child.
bool limitFileSize(long long bytes);
// Ends the file size limit (the fault clears).
void liftFileSizeLimit();

// The user id the unprivileged child runs as, and whether dropping is needed here.
inline constexpr uid_t kUnprivilegedUser = testsupport::kUnprivilegedUser;
bool runningAsRoot();

// Gives a folder tree to the unprivileged user, so that a dropped child can write it.
void giveToUnprivilegedUser(const std::string& path);

}  // namespace fault
