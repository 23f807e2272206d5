#include "view/qt_background_work.h"

#include <QMetaObject>

namespace view {

QtBackgroundWork::QtBackgroundWork(QObject* parent) : QObject(parent) {}

QtBackgroundWork::~QtBackgroundWork() {
  // Finishing parts still queued are dropped with this object.
  pool_.waitForDone();
}

void QtBackgroundWork::run(std::function<void()> work, std::function<void()> finished) {
  pool_.start([this, work = std::move(work), finished = std::move(finished)]() mutable {
    work();
    QMetaObject::invokeMethod(this, std::move(finished), Qt::QueuedConnection);
  });
}

}  // namespace view
