#include "view/app_icon.h"

#include <QPixmap>
#include <QString>
#include <system_error>

// The images are compiled into this static library; a static library's resources
// must be registered by name before first use.
static void registerIconResources() {
  Q_INIT_RESOURCE(icons);
}

namespace view {

namespace {
std::vector<QImage> decodeImages() {
  std::vector<QImage> images;
  for (int size : {32, 48, 64, 128, 256}) {
    const QImage image(QStringLiteral(":/icons/skill-npc-editor-%1.png").arg(size));
    if (image.size() == QSize(size, size)) images.push_back(image);
  }
  return images;
}
}  // namespace

AppIconImages::AppIconImages() {
  static const bool registered = (registerIconResources(), true);
  Q_UNUSED(registered);
  // Images, unlike pixmaps, may be made on any thread; without a thread they are
  // decoded when the icon is asked for.
  try {
    images_ = std::async(std::launch::async, decodeImages);
  } catch (const std::system_error&) {
    images_ = std::async(std::launch::deferred, decodeImages);
  }
}

QIcon AppIconImages::icon() {
  QIcon icon;
  for (const QImage& image : images_.get()) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

}  // namespace view
