#pragma once
// Brings the running editor's window to the front for a later launch, with the
// identifiers its desktop gave that launch, so that desktops that keep windows from
// stealing the focus (GNOME, KDE) let it come forward, and ends that launch's
// feedback (the busy cursor, the spinning task bar entry).
//
// On X11: the window gets the launch's _NET_STARTUP_ID, asks the window manager
// for the focus with the launch's time (the "_TIME" part of the identifier), and
// the "remove" message of the startup-notification protocol ends the launch.
// On Wayland: the activation token goes with the toolkit's activation request.
#include "instance/launch_identity.h"

class QWindow;

namespace app {

// window must be shown; call after the toolkit's own raise and activation.
void activateForLaunch(QWindow& window, const instance::LaunchIdentity& launch);

}  // namespace app
