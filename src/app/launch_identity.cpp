/*
 * Copies both launch variables from the environment; an unset one becomes empty.
 */
#include "app/launch_identity.h"

#include <QtGlobal>

namespace app {

LaunchIdentity LaunchIdentity::fromEnvironment() {
  return {qgetenv("DESKTOP_STARTUP_ID"), qgetenv("XDG_ACTIVATION_TOKEN")};
}

}  // namespace app
