// Pictures of real windows for the desktop tests and the README screenshot.
//   window_shot grab WINDOW_ID OUT.png   writes what the X server shows of the window and
//                                        prints its width, height and how many colours
//                                        it has (up to 1000; 1 for a window not painted)
//   window_shot likeness A.png B.png     prints how alike two pictures are, after
//                                        scaling B to the size of A: the mean absolute
//                                        difference per colour channel, 0 to 255
//   window_shot tiles A.png B.png SIZE   the same for each square of SIZE pixels of A;
//                                        prints the largest difference and the left and
//                                        top of its square
// Runs on the X server of DISPLAY; it asks for no scaling of its own.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <cstdio>
#include <cstdlib>

namespace {

int grab(const QString& windowId, const QString& out) {
  bool ok = false;
  const WId id = windowId.toULongLong(&ok, 0);
  if (!ok) {
    std::fprintf(stderr, "window_shot: not a window id: %s\n", qPrintable(windowId));
    return 2;
  }
  const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(id);
  if (picture.isNull() || !picture.save(out, "PNG")) {
    std::fprintf(stderr, "window_shot: cannot grab window %s into %s\n", qPrintable(windowId),
                 qPrintable(out));
    return 1;
  }
  const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
  QSet<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 1000; ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  std::printf("%d %d %lld\n", picture.width(), picture.height(),
              static_cast<long long>(colours.size()));
  return 0;
}

// The two pictures, the second scaled to the size of the first; false when one
// cannot be read.
bool readScaled(const QString& first, const QString& second, QImage& a, QImage& b) {
  a = QImage(first).convertToFormat(QImage::Format_RGB32);
  b = QImage(second).convertToFormat(QImage::Format_RGB32);
  if (a.isNull() || b.isNull()) {
    std::fprintf(stderr, "window_shot: cannot read %s or %s\n", qPrintable(first),
                 qPrintable(second));
    return false;
  }
  b = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return true;
}

// The mean absolute difference per colour channel over the rectangle.
double difference(const QImage& a, const QImage& b, const QRect& area) {
  double total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
  }
  return total / (3.0 * area.width() * area.height());
}

int likeness(const QString& first, const QString& second) {
  QImage a, b;
  if (!readScaled(first, second, a, b)) return 1;
  std::printf("%.2f\n", difference(a, b, a.rect()));
  return 0;
}

int tiles(const QString& first, const QString& second, const QString& sizeText) {
  const int size = sizeText.toInt();
  QImage a, b;
  if (size <= 0 || !readScaled(first, second, a, b)) return 1;
  double largest = -1;
  QPoint where;
  for (int top = 0; top < a.height(); top += size) {
    for (int left = 0; left < a.width(); left += size) {
      const QRect tile = QRect(left, top, size, size) & a.rect();
      const double d = difference(a, b, tile);
      if (d > largest) {
        largest = d;
        where = tile.topLeft();
      }
    }
  }
  std::printf("%.2f %d %d\n", largest, where.x(), where.y());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The picture is taken in the server's pixels, whatever the caller's scaling is.
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                           "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR"})
    qunsetenv(name);
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("grab")) return grab(args[2], args[3]);
  if (args.size() == 4 && args[1] == QLatin1String("likeness")) return likeness(args[2], args[3]);
  if (args.size() == 5 && args[1] == QLatin1String("tiles"))
    return tiles(args[2], args[3], args[4]);
  std::fprintf(stderr,
               "usage: window_shot grab WINDOW_ID OUT.png | likeness A.png B.png | "
               "tiles A.png B.png SIZE\n");
  return 2;
}
