#include "view/font_configuration_warmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace view {

FontConfigurationWarmUp::FontConfigurationWarmUp() {
  // The configuration is shared by the whole process and its loading is safe
  // from any thread; without a thread the toolkit loads it itself, as before.
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

void FontConfigurationWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace view
