#pragma once
// Places and sizes of the layout table are in twips: 15 make one pixel at 96 dpi.
// The scale follows the screen's logical dpi, as the fonts' point sizes do, so a
// screen with larger fonts gets a larger layout; Qt's device pixel ratio
// (QT_SCALE_FACTOR, high-density screens) scales both on top of that.
#include <QRect>
#include <QtMath>

#include "ui/form_layout.h"

namespace view {

class TwipsScale {
 public:
  explicit TwipsScale(double logicalDpi) : pixelsPerTwip_(logicalDpi / 1440.0) {}

  int px(int twips) const { return qRound(twips * pixelsPerTwip_); }
  QRect rect(const ui::LayoutEntry& e) const {
    return QRect(px(e.left), px(e.top), px(e.width), px(e.height));
  }

 private:
  double pixelsPerTwip_;
};

}  // namespace view
