#include "instance/launch_identity.h"

#include <QtGlobal>

namespace instance {

LaunchIdentity LaunchIdentity::fromEnvironment() {
  return {qgetenv("DESKTOP_STARTUP_ID"), qgetenv("XDG_ACTIVATION_TOKEN")};
}

}  // namespace instance
