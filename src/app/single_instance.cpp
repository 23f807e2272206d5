#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <memory>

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

SingleInstance::SingleInstance(const QString& directory, const QString& key)
    : lockPath_(directory + QStringLiteral("/skill-npc-editor-") + key + QStringLiteral(".lock")),
      socketPath_(directory + QStringLiteral("/skill-npc-editor-") + key +
                  QStringLiteral(".socket")),
      lock_(lockPath_) {
  // Never stale by age: a first instance that runs for days keeps its lock. A
  // lock whose process has died is stale all the same, and taken over.
  lock_.setStaleLockTime(0);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
}

SingleInstance::~SingleInstance() {
  server_.close();
}

bool SingleInstance::isFirstInstance() {
  if (!first_) {
    first_ = lock_.tryLock(0);
    if (*first_) listen();
  }
  return *first_;
}

void SingleInstance::listen() {
  // Whoever holds the lock owns the socket name: a socket file left there belongs
  // to an instance that crashed.
  QLocalServer::removeServer(socketPath_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(socketPath_))
    qWarning("single instance: cannot listen on %s: %s", qPrintable(socketPath_),
             qPrintable(server_.errorString()));
}

void SingleInstance::acceptRequests() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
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
    socket.connectToServer(socketPath_);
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
