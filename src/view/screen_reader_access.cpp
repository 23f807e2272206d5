/*
 * Gives ScreenReaderNotice, a one-pixel widget, the accessible role of a notification. The first
 * notice installs a factory that makes its accessible interface; announce then sets the widget's
 * accessible name, which that interface returns as its text.
 */
#include "view/screen_reader_access.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace view {

namespace {

class NoticeAccessible : public QAccessibleWidget {
 public:
  explicit NoticeAccessible(QWidget* notice)
      : QAccessibleWidget(notice, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return {};
  }
};

QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
  // Null for another class leaves it to Qt's other factories.
  if (className == QLatin1String(ScreenReaderNotice::staticMetaObject.className()))
    return new NoticeAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

void installScreenReaderAccess() {
  // The static's initializer runs once, so further notices do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(makeAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QWidget(parent) {
  installScreenReaderAccess();
  setObjectName(QStringLiteral("screenReaderNotice"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 1, 1);
  hide();
}

void ScreenReaderNotice::announce(const QString& text) {
  if (text.isEmpty()) return;
  // show() does nothing on a visible widget, so a second message needs this first.
  hide();
  setAccessibleName(text);
  show();  // the notification shows: a screen reader speaks it
}

}  // namespace view
