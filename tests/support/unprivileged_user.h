#pragma once
// Permission bits stop everyone but root. A test of what they refuse runs its body
// as the unprivileged user 65534 when the tests run as root, so that it runs, and
// can fail, in CI too: in a forked child that drops to that user first, whose
// failed assertions become the test's own. As any other user it runs in place.
#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace testsupport {

inline constexpr uid_t kUnprivilegedUser = 65534;

bool runningAsRoot();

// Drops this process to the unprivileged user: no supplementary groups, its group,
// its user. False when it cannot. Meant for a child.
bool dropToUnprivilegedUser();

// As root, gives a folder and everything in it to the unprivileged user, so that a
// dropped child can write there; does nothing otherwise.
void giveToUnprivilegedUser(const std::filesystem::path& path);

// Runs body, with its gtest assertions, as a user that permission bits stop. The
// files it works on must be its own: made inside body, or given away before.
void asUnprivilegedUser(const std::function<void()>& body);

}  // namespace testsupport
