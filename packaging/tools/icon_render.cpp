// Draws the program icon at the sizes of the icon theme and writes one PNG per
// size: icon_render OUTPUT_DIR [SIZE...]. With --check DIR it writes nothing and
// tells whether the PNGs in DIR are what it draws, so the committed PNGs cannot
// drift from the drawing. The shapes are those of
// packaging/icons/skill-npc-editor.svg, in its 256 x 256 coordinates.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kViewBox = 256.0;

void drawIcon(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  auto pen = [](const char* colour, double width) {
    QPen pen{QColor(colour), width};
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
  };

  // background tile
  p.setPen(pen("#16294a", 8));
  p.setBrush(QColor("#2b4c7e"));
  p.drawRoundedRect(QRectF(12, 12, 232, 232), 40, 40);

  // record lines of the database
  p.setPen(Qt::NoPen);
  p.setBrush(QColor("#9fb8dc"));
  p.drawRoundedRect(QRectF(40, 44, 104, 14), 7, 7);
  p.drawRoundedRect(QRectF(40, 72, 72, 14), 7, 7);

  // the monster: a mochi
  QPainterPath mochi;
  mochi.moveTo(40, 204);
  mochi.cubicTo(40, 160, 84, 100, 128, 84);
  mochi.cubicTo(172, 100, 216, 160, 216, 204);
  mochi.quadTo(216, 220, 200, 220);
  mochi.lineTo(56, 220);
  mochi.quadTo(40, 220, 40, 204);
  mochi.closeSubpath();
  p.setPen(pen("#1f6b2c", 8));
  p.setBrush(QColor("#5cc96b"));
  p.drawPath(mochi);

  p.setPen(Qt::NoPen);
  QColor shine("#ffffff");
  shine.setAlphaF(0.55);
  p.setBrush(shine);
  p.drawEllipse(QPointF(96, 132), 10, 16);
  p.setBrush(QColor("#ffffff"));
  p.drawEllipse(QPointF(102, 168), 16, 16);
  p.drawEllipse(QPointF(154, 168), 16, 16);
  p.setBrush(QColor("#1b1b1b"));
  p.drawEllipse(QPointF(106, 171), 8, 8);
  p.drawEllipse(QPointF(158, 171), 8, 8);

  // the skill: a star
  const QPolygonF star{{196, 24}, {204.8, 47.9}, {230.2, 48.9}, {210.3, 64.6}, {217.2, 89.1},
                       {196, 75}, {174.8, 89.1}, {181.7, 64.6}, {161.8, 48.9}, {187.2, 47.9}};
  p.setPen(pen("#a8740b", 6));
  p.setBrush(QColor("#ffd23f"));
  p.drawPolygon(star);
}

QImage renderIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(size / kViewBox, size / kViewBox);
  drawIcon(painter);
  painter.end();
  return image;
}

// Largest difference of one colour channel or alpha between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      for (int d :
           {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        largest = std::max(largest, std::abs(d));
    }
  }
  return largest;
}

QString iconPath(const QString& dir, int size) {
  return QStringLiteral("%1/skill-npc-editor-%2.png").arg(dir).arg(size);
}

}  // namespace

int main(int argc, char** argv) {
  // QPainter on a QImage needs the font and paint engine set up, not a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  const bool check = !args.isEmpty() && args.front() == QLatin1String("--check");
  if (check) args.removeFirst();
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: icon_render [--check] DIR [SIZE...]\n");
    return 2;
  }
  const QString dir = args.takeFirst();
  std::vector<int> sizes;
  for (const QString& arg : args) sizes.push_back(arg.toInt());
  if (sizes.empty()) sizes = {32, 48, 64, 128, 256};

  int failures = 0;
  for (int size : sizes) {
    if (size <= 0) {
      std::fprintf(stderr, "icon_render: bad size in %s\n", qPrintable(args.join(' ')));
      return 2;
    }
    const QString path = iconPath(dir, size);
    if (check) {
      const QImage stored(path);
      // Anti-aliasing may round differently between Qt versions; a changed shape
      // or colour differs by far more than this.
      constexpr int kTolerance = 8;
      if (stored.size() != QSize(size, size)) {
        std::fprintf(stderr, "icon_render: %s is missing or not %dx%d\n", qPrintable(path), size,
                     size);
        ++failures;
      } else if (int d = largestDifference(stored, renderIcon(size)); d > kTolerance) {
        std::fprintf(stderr, "icon_render: %s differs from the drawing by %d; run icon_render %s\n",
                     qPrintable(path), d, qPrintable(dir));
        ++failures;
      }
      continue;
    }
    if (!renderIcon(size).save(path, "PNG")) {
      std::fprintf(stderr, "icon_render: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return failures == 0 ? 0 : 1;
}
