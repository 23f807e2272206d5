#include "instance/session_key.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace instance {

namespace {
// ":0.0" and ":0" are one display: the screen number does not make a session.
QString withoutScreenNumber(const QString& display) {
  static const QRegularExpression screen(QStringLiteral("(:[0-9]+)\\.[0-9]+$"));
  QString result = display;
  result.replace(screen, QStringLiteral("\\1"));
  return result;
}

QString fileNameSafe(const QString& text) {
  QString safe;
  for (const QChar c : text) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
    safe += plain ? c : QChar(u'_');
  }
  return safe;
}

constexpr qsizetype kLongestKey = 48;  // keeps the socket path well under 108 bytes
}  // namespace

QString instanceDirectory() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString sessionKey(unsigned uid, const QString& x11Display, const QString& waylandDisplay) {
  QString session = QStringLiteral("x") + fileNameSafe(withoutScreenNumber(x11Display));
  if (!waylandDisplay.isEmpty()) session += QStringLiteral("-w") + fileNameSafe(waylandDisplay);
  if (session.size() > kLongestKey) {
    const QByteArray original = (x11Display + QChar(u'\n') + waylandDisplay).toUtf8();
    session = QString::fromLatin1(
        QCryptographicHash::hash(original, QCryptographicHash::Sha256).toHex().left(32));
  }
  return QStringLiteral("u%1-%2").arg(uid).arg(session);
}

QString currentSessionKey() {
  return sessionKey(static_cast<unsigned>(getuid()), qEnvironmentVariable("DISPLAY"),
                    qEnvironmentVariable("WAYLAND_DISPLAY"));
}

}  // namespace instance
