#include "view/app_icon.h"

#include <QFile>

// The images are compiled into this static library; a static library's resources
// must be registered by name before first use.
static void registerIconResources() {
  Q_INIT_RESOURCE(icons);
}

namespace view {

QIcon appIcon() {
  static const bool registered = (registerIconResources(), true);
  Q_UNUSED(registered);
  QIcon icon;
  for (int size : {32, 48, 64, 128, 256}) {
    const QString path = QStringLiteral(":/icons/skill-npc-editor-%1.png").arg(size);
    if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
  }
  return icon;
}

}  // namespace view
