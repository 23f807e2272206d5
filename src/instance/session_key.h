#pragma once
// Where and under which name the single-instance guard keeps its lock and socket.
// The name is scoped to the user and the graphical session, so that two desktop
// sessions of one user, or two test runs on separate displays, never take each
// other for the first instance.
#include <QString>

namespace instance {

// The user's runtime folder ($XDG_RUNTIME_DIR), or the temporary folder where
// there is none.
QString instanceDirectory();

// "u<uid>-x<display>[-w<wayland display>]", made safe for a file name; a name too
// long for a socket path is replaced by its hash.
QString sessionKey(unsigned uid, const QString& x11Display, const QString& waylandDisplay);
// The key of this process's user and session (getuid, DISPLAY, WAYLAND_DISPLAY).
QString currentSessionKey();

}  // namespace instance
