#include "instance/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace instance {

namespace {
// A request is a few lines: "folder <the folder, percent-encoded>", "startup-id
// <DESKTOP_STARTUP_ID, percent-encoded>", "activation-token <XDG_ACTIVATION_TOKEN,
// percent-encoded>" (each optional), then "activate", which ends it. An instance
// that knows only "activate" skips the other lines and still comes to the front.
const QByteArray kActivateRequest = QByteArrayLiteral("activate\n");
const QByteArray kFolderLine = QByteArrayLiteral("folder ");
const QByteArray kStartupIdLine = QByteArrayLiteral("startup-id ");
const QByteArray kActivationTokenLine = QByteArrayLiteral("activation-token ");
constexpr int kRetryPauseMs = 50;
// A percent-encoded folder of the longest path fits many times over; a peer
// that sends more without a line end is not a launch of this program.
constexpr qsizetype kLongestRequestLine = 64 * 1024;

QByteArray requestFrom(const QString& folder, const LaunchIdentity& launch) {
  QByteArray request;
  const auto add = [&request](const QByteArray& line, const QByteArray& value) {
    if (!value.isEmpty()) request += line + value.toPercentEncoding() + '\n';
  };
  add(kFolderLine, QFile::encodeName(folder));
  add(kStartupIdLine, launch.startupId);
  add(kActivationTokenLine, launch.activationToken);
  return request + kActivateRequest;
}

// The value of a "name value\n" line.
QByteArray valueOf(const QByteArray& line, const QByteArray& name) {
  return QByteArray::fromPercentEncoding(line.mid(name.size()).chopped(1));
}

std::string nativePath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// False when the path does not fit a local socket address.
bool addressOf(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

void closeDescriptor(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

// The pid, program and host lines of the usual lock file format, so that a
// reader of the file sees whose lock it is; the lock itself is the flock.
QByteArray lockFileText() {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  return QByteArray::number(qint64(::getpid())) + "\nskill-npc-editor\n" + host + '\n';
}

// Sends all of bytes before the deadline; false when the peer went away or the
// time ran out.
bool sendAll(int descriptor, const QByteArray& bytes, const QDeadlineTimer& timer) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t done =
        ::send(descriptor, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (done > 0) {
      sent += done;
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (timer.hasExpired()) return false;
    pollfd wait{descriptor, POLLOUT, 0};
    ::poll(&wait, 1, int(std::max<qint64>(1, timer.remainingTime())));
  }
  return true;
}

// Whether the process at the other end of a connected socket is this user's.
bool peerIsThisUser(int descriptor) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
         peer.uid == ::geteuid();
}

// Connects to the first instance's socket, waiting at most until the deadline
// for a listener with a full queue; -1 when no instance of this user listens
// there now (the folder of a launch is told to nobody else).
int connectBefore(const sockaddr_un& address, const QDeadlineTimer& timer) {
  int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (descriptor < 0) return -1;
  bool connected =
      ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (!connected && (errno == EAGAIN || errno == EINPROGRESS)) {
    pollfd wait{descriptor, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    connected = ::poll(&wait, 1, int(std::max<qint64>(1, timer.remainingTime()))) == 1 &&
                ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  if (connected && peerIsThisUser(descriptor)) return descriptor;
  ::close(descriptor);
  return -1;
}
}  // namespace

struct SingleInstance::Connection {
  std::unique_ptr<QSocketNotifier> notifier;
  QByteArray pending;     // bytes after the last complete line
  QString folder;         // named by the request being read
  LaunchIdentity launch;  // given by the request being read
};

struct SingleInstance::Private {
  Private(const QString& pathStem, LaunchIdentity launch)
      : lockPath(pathStem + QStringLiteral(".lock")),
        socketPath(pathStem + QStringLiteral(".socket")),
        launch(std::move(launch)) {}
  ~Private() {
    while (!connections.empty()) closeConnection(connections.begin());
    listener.reset();
    closeDescriptor(serverDescriptor);
    closeDescriptor(lockDescriptor);
  }
  void closeConnection(std::map<int, Connection>::iterator connection) {
    const int descriptor = connection->first;
    connections.erase(connection);  // its notifier first, then the descriptor
    ::close(descriptor);
  }

  QString lockPath;
  QString socketPath;
  LaunchIdentity launch;  // this launch's own, for a request to the first
  int lockDescriptor = -1;
  int serverDescriptor = -1;
  std::unique_ptr<QSocketNotifier> listener;
  std::map<int, Connection> connections;
  std::optional<bool> first;
};

SingleInstance::SingleInstance(const QString& directory, const QString& key, LaunchIdentity launch)
    : d_(std::make_unique<Private>(directory + QStringLiteral("/skill-npc-editor-") + key,
                                   std::move(launch))) {}

SingleInstance::~SingleInstance() {
  // The socket name is this instance's only while it holds the lock.
  if (d_->serverDescriptor >= 0) ::unlink(nativePath(d_->socketPath).c_str());
}

QString SingleInstance::lockPath() const {
  return d_->lockPath;
}

QString SingleInstance::socketPath() const {
  return d_->socketPath;
}

bool SingleInstance::isFirstInstance() {
  if (d_->first) return *d_->first;
  // O_NOFOLLOW: a link planted at the lock's name does not lead the lock elsewhere.
  d_->lockDescriptor = ::open(nativePath(d_->lockPath).c_str(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  struct stat status {};
  if (d_->lockDescriptor >= 0 && (::fstat(d_->lockDescriptor, &status) != 0 ||
                                  !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())) {
    // Somebody else's file (a shared temporary folder): its lock says nothing of
    // this user's editors.
    closeDescriptor(d_->lockDescriptor);
    errno = EPERM;
  }
  if (d_->lockDescriptor < 0) {
    // Without a lock file nobody can be told apart: this launch works alone rather
    // than refuse to start.
    qWarning("single instance: cannot use %s: %s", qPrintable(d_->lockPath), std::strerror(errno));
    d_->first = true;
    return true;
  }
  int locked;
  do {
    locked = ::flock(d_->lockDescriptor, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    closeDescriptor(d_->lockDescriptor);
    d_->first = false;
    return false;
  }
  if (locked != 0)
    qWarning("single instance: cannot lock %s: %s", qPrintable(d_->lockPath), std::strerror(errno));
  const QByteArray text = lockFileText();
  if (::ftruncate(d_->lockDescriptor, 0) != 0 ||
      ::pwrite(d_->lockDescriptor, text.constData(), size_t(text.size()), 0) != text.size())
    qWarning("single instance: cannot write %s: %s", qPrintable(d_->lockPath),
             std::strerror(errno));
  d_->first = true;
  listen();
  return true;
}

void SingleInstance::listen() {
  const std::string path = nativePath(d_->socketPath);
  sockaddr_un address;
  const auto fail = [&](const char* what) {
    qWarning("single instance: cannot %s %s: %s", what, path.c_str(), std::strerror(errno));
    closeDescriptor(d_->serverDescriptor);
  };
  if (!addressOf(path, address)) {
    errno = ENAMETOOLONG;
    return fail("listen on");
  }
  // Bound in a folder only this user may enter, made 0600 there, then moved to its
  // name: no other user can reach the socket at any moment. Whoever holds the
  // lock owns the name; a socket left there belongs to an instance that crashed.
  std::string folder = path.substr(0, path.rfind('/') + 1) + ".skill-npc-editor-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return fail("make a folder beside");
  const std::string bound = folder + "/s";
  sockaddr_un boundAddress;
  d_->serverDescriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const bool ready = d_->serverDescriptor >= 0 && addressOf(bound, boundAddress) &&
                     ::bind(d_->serverDescriptor, reinterpret_cast<const sockaddr*>(&boundAddress),
                            sizeof boundAddress) == 0 &&
                     ::chmod(bound.c_str(), 0600) == 0 && ::listen(d_->serverDescriptor, 50) == 0 &&
                     ::rename(bound.c_str(), path.c_str()) == 0;
  const int saved = errno;
  ::unlink(bound.c_str());
  ::rmdir(folder.c_str());
  errno = saved;
  if (!ready) return fail("listen on");
  d_->listener = std::make_unique<QSocketNotifier>(d_->serverDescriptor, QSocketNotifier::Read);
  connect(d_->listener.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptRequests);
}

void SingleInstance::acceptRequests() {
  while (true) {
    const int descriptor =
        ::accept4(d_->serverDescriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // EAGAIN: none waiting
    }
    // Only launches of this user may bring the window up.
    if (!peerIsThisUser(descriptor)) {
      ::close(descriptor);
      continue;
    }
    Connection& connection = d_->connections[descriptor];
    connection.notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(connection.notifier.get(), &QSocketNotifier::activated, this,
            [this, descriptor] { readRequests(descriptor); });
    readRequests(descriptor);
  }
}

void SingleInstance::readRequests(int descriptor) {
  const auto found = d_->connections.find(descriptor);
  if (found == d_->connections.end()) return;
  Connection& connection = found->second;
  bool ended = false;
  char bytes[4096];
  while (true) {
    const ssize_t got = ::read(descriptor, bytes, sizeof bytes);
    if (got > 0) {
      connection.pending.append(bytes, got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  // Complete lines only; what follows the last line end waits for more bytes.
  std::vector<std::pair<QString, LaunchIdentity>> activations;
  qsizetype lineStart = 0;
  for (qsizetype end; (end = connection.pending.indexOf('\n', lineStart)) >= 0;
       lineStart = end + 1) {
    const QByteArray line = connection.pending.mid(lineStart, end + 1 - lineStart);
    if (line.startsWith(kFolderLine)) {
      connection.folder = QFile::decodeName(valueOf(line, kFolderLine));
    } else if (line.startsWith(kStartupIdLine)) {
      connection.launch.startupId = valueOf(line, kStartupIdLine);
    } else if (line.startsWith(kActivationTokenLine)) {
      connection.launch.activationToken = valueOf(line, kActivationTokenLine);
    } else if (line == kActivateRequest) {
      activations.emplace_back(std::exchange(connection.folder, QString()),
                               std::exchange(connection.launch, LaunchIdentity()));
    }
  }
  connection.pending.remove(0, lineStart);
  if (ended || connection.pending.size() > kLongestRequestLine) d_->closeConnection(found);
  // Last: a receiver may run an event loop that reads this connection again.
  for (const auto& [folder, launch] : activations) emit activationRequested(folder, launch);
}

bool SingleInstance::askFirstToActivate(std::chrono::milliseconds deadline, const QString& folder) {
  const QByteArray request = requestFrom(folder, d_->launch);
  const QDeadlineTimer timer(deadline);
  sockaddr_un address;
  const bool addressable = addressOf(nativePath(d_->socketPath), address);
  while (true) {
    if (addressable) {
      int descriptor = connectBefore(address, timer);
      if (descriptor >= 0) {
        const bool sent = sendAll(descriptor, request, timer);
        ::close(descriptor);
        if (sent) return true;
      }
    }
    if (timer.hasExpired()) return false;
    // The first instance holds the lock but does not listen yet.
    QThread::msleep(kRetryPauseMs);
  }
}

}  // namespace instance
