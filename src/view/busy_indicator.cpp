#include "view/busy_indicator.h"

#include <QGuiApplication>

#include "view/control_bindings.h"

namespace view {

BusyIndicator::BusyIndicator(QWidget* client) : QLabel(client) {
  setObjectName(QStringLiteral("busyHint"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setMargin(2);
  hide();
  delay_.setSingleShot(true);
  delay_.setInterval(kHintDelayMs);
  connect(&delay_, &QTimer::timeout, this, &BusyIndicator::showHint);
}

BusyIndicator::~BusyIndicator() {
  if (cursorSet_) QGuiApplication::restoreOverrideCursor();
}

void BusyIndicator::setHint(std::string_view hint) {
  if (hint.empty()) {
    delay_.stop();
    hide();
    if (cursorSet_) QGuiApplication::restoreOverrideCursor();
    cursorSet_ = false;
    return;
  }
  setText(toQString(hint));
  if (!cursorSet_) {
    // The arrow with the busy sign: clicks still go through, and wait their turn.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    cursorSet_ = true;
    delay_.start();
  }
  if (isVisible()) showHint();
}

void BusyIndicator::showHint() {
  adjustSize();
  // At the foot of the client area, below the preview line, where nothing else is.
  const QWidget* client = parentWidget();
  const int gap = fontMetrics().height() / 4;
  move(gap, client->height() - height() - gap);
  QLabel::show();
  raise();
}

}  // namespace view
