#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <memory>
#include <optional>

namespace app {

namespace {
// A request is a few lines: "folder <the folder, percent-encoded>" (optional),
// then "activate", which ends it. An instance that knows only "activate" skips
// the folder line and still comes to the front.
const QByteArray kActivateRequest = QByteArrayLiteral("activate\n");
const QByteArray kFolderLine = QByteArrayLiteral("folder ");
constexpr int kRetryPauseMs = 50;

QByteArray requestFrom(const QString& folder) {
  QByteArray request;
  if (!folder.isEmpty())
    request = kFolderLine + QFile::encodeName(folder).toPercentEncoding() + '\n';
  return request + kActivateRequest;
}
}  // namespace

struct SingleInstance::Private {
  explicit Private(const QString& pathStem)
      : lockPath(pathStem + QStringLiteral(".lock")),
        socketPath(pathStem + QStringLiteral(".socket")),
        lock(lockPath) {}

  QString lockPath;
  QString socketPath;
  QLockFile lock;
  QLocalServer server;
  std::optional<bool> first;
};

SingleInstance::SingleInstance(const QString& directory, const QString& key)
    : d_(std::make_unique<Private>(directory + QStringLiteral("/skill-npc-editor-") + key)) {
  // Never stale by age: a first instance that runs for days keeps its lock. A
  // lock whose process has died is stale all the same, and taken over.
  d_->lock.setStaleLockTime(0);
  connect(&d_->server, &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
}

SingleInstance::~SingleInstance() {
  d_->server.close();
}

QString SingleInstance::lockPath() const {
  return d_->lockPath;
}

QString SingleInstance::socketPath() const {
  return d_->socketPath;
}

bool SingleInstance::isFirstInstance() {
  if (!d_->first) {
    d_->first = d_->lock.tryLock(0);
    if (*d_->first) listen();
  }
  return *d_->first;
}

void SingleInstance::listen() {
  // Whoever holds the lock owns the socket name: a socket file left there belongs
  // to an instance that crashed.
  QLocalServer::removeServer(d_->socketPath);
  d_->server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!d_->server.listen(d_->socketPath))
    qWarning("single instance: cannot listen on %s: %s", qPrintable(d_->socketPath),
             qPrintable(d_->server.errorString()));
}

void SingleInstance::acceptRequests() {
  while (QLocalSocket* socket = d_->server.nextPendingConnection()) {
    auto folder = std::make_shared<QString>();
    auto readRequest = [this, socket, folder] {
      while (socket->canReadLine()) {
        const QByteArray line = socket->readLine();
        if (line.startsWith(kFolderLine) && line.endsWith('\n')) {
          *folder = QFile::decodeName(
              QByteArray::fromPercentEncoding(line.mid(kFolderLine.size()).chopped(1)));
        } else if (line == kActivateRequest) {
          emit activationRequested(*folder);
          folder->clear();
        }
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, readRequest);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    readRequest();
  }
}

bool SingleInstance::askFirstToActivate(std::chrono::milliseconds deadline, const QString& folder) {
  const QByteArray request = requestFrom(folder);
  const QDeadlineTimer timer(deadline);
  while (true) {
    QLocalSocket socket;
    socket.connectToServer(d_->socketPath);
    if (socket.waitForConnected(int(std::max<qint64>(1, timer.remainingTime())))) {
      socket.write(request);
      const bool sent =
          socket.waitForBytesWritten(int(std::max<qint64>(1, timer.remainingTime()))) ||
          socket.bytesToWrite() == 0;
      socket.disconnectFromServer();
      if (sent) return true;
    }
    if (timer.hasExpired()) return false;
    // The first instance holds the lock but does not listen yet.
    QThread::msleep(kRetryPauseMs);
  }
}

}  // namespace app
