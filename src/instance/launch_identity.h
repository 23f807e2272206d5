#pragma once
// What a desktop gives a launch so that the window the launch brings up may come to
// the front and the launch feedback (a busy cursor, a spinning task bar entry) ends:
// the X startup-notification identifier (DESKTOP_STARTUP_ID) and the Wayland
// activation token (XDG_ACTIVATION_TOKEN). A later launch hands both to the running
// editor, which raises its window with them.
#include <QByteArray>

namespace instance {

struct LaunchIdentity {
  QByteArray startupId;
  QByteArray activationToken;

  // Read before the application object is made: the toolkit takes the startup
  // identifier out of the environment for its own first window.
  static LaunchIdentity fromEnvironment();
  bool operator==(const LaunchIdentity&) const = default;
};

}  // namespace instance
