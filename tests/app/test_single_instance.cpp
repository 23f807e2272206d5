// The single-instance guard: one first instance per key, a request from a later
// launch reaching it, a crashed first instance taken over, racing launches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>
#include <vector>

#include "instance/single_instance.h"

namespace {

using std::chrono::milliseconds;

TEST(SingleInstance, OneFirstPerKeyAndALaterLaunchReachesIt) {
  QTemporaryDir dir;
  instance::SingleInstance first(dir.path(), "u1-x_9");
  instance::SingleInstance second(dir.path(), "u1-x_9");
  instance::SingleInstance otherSession(dir.path(), "u1-x_10");
  EXPECT_TRUE(first.isFirstInstance());
  EXPECT_FALSE(second.isFirstInstance());
  EXPECT_FALSE(second.isFirstInstance());  // decided once
  EXPECT_TRUE(otherSession.isFirstInstance());

  QStringList requests;
  int otherRequests = 0;
  QObject::connect(&first, &instance::SingleInstance::activationRequested,
                   [&](const QString& folder) { requests << folder; });
  QObject::connect(&otherSession, &instance::SingleInstance::activationRequested,
                   [&] { ++otherRequests; });
  EXPECT_TRUE(second.askFirstToActivate(milliseconds(2000)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return requests.size() == 1; }, 5000));
  EXPECT_EQ(requests, QStringList{QDir::currentPath()});  // the launch's own folder
  EXPECT_EQ(otherRequests, 0);
}

// The identifiers a desktop gave the later launch arrive as they were, each alone
// or both, and a launch without them hands over none.
TEST(SingleInstance, TheLaunchIdentifiersArriveWhole) {
  QTemporaryDir dir;
  instance::SingleInstance first(dir.path(), "u1-x_9");
  ASSERT_TRUE(first.isFirstInstance());
  std::vector<instance::LaunchIdentity> received;
  QObject::connect(
      &first, &instance::SingleInstance::activationRequested,
      [&](const QString&, const instance::LaunchIdentity& launch) { received.push_back(launch); });
  const instance::LaunchIdentity launches[] = {
      {"gnome-shell/Editor/4711-0-host_TIME1234567", "gnome-shell/Editor/4711-0-host_TIME1234567"},
      {"kde id with blanks\nactivate\n% \"quoted\"_TIME42", {}},
      {{}, "wayland-token-7f3a"},
      {},
  };
  for (const instance::LaunchIdentity& launch : launches) {
    received.clear();
    instance::SingleInstance later(dir.path(), "u1-x_9", launch);
    ASSERT_FALSE(later.isFirstInstance());
    EXPECT_TRUE(later.askFirstToActivate(milliseconds(2000), QStringLiteral("/srv/db")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 5000));
    ASSERT_EQ(received.size(), 1u) << launch.startupId.toStdString();
    EXPECT_EQ(received.front().startupId, launch.startupId);
    EXPECT_EQ(received.front().activationToken, launch.activationToken);
  }
}

// The folder of the launch arrives as it was, whatever characters it holds, and a
// plain request that names none still brings the first to the front.
TEST(SingleInstance, TheLaunchFolderArrivesWholeAndAPlainRequestStillWorks) {
  QTemporaryDir dir;
  instance::SingleInstance first(dir.path(), "u1-x_9");
  ASSERT_TRUE(first.isFirstInstance());
  QStringList requests;
  QObject::connect(&first, &instance::SingleInstance::activationRequested,
                   [&](const QString& folder) { requests << folder; });
  const QString folders[] = {"/srv/game/db", "/home/ユーザー/スキル DB", "/tmp/a\nactivate\nb",
                             "/tmp/100% folder "};
  instance::SingleInstance later(dir.path(), "u1-x_9");
  for (const QString& folder : folders) {
    requests.clear();
    EXPECT_TRUE(later.askFirstToActivate(milliseconds(2000), folder));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !requests.isEmpty(); }, 5000));
    EXPECT_EQ(requests, QStringList{folder});
  }

  requests.clear();
  QLocalSocket plain;
  plain.connectToServer(first.socketPath());
  ASSERT_TRUE(plain.waitForConnected(2000));
  plain.write("activate\n");
  ASSERT_TRUE(plain.waitForBytesWritten(2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !requests.isEmpty(); }, 5000));
  EXPECT_EQ(requests, QStringList{QString()});
}

// Only this user may reach the socket, from the moment it has its name; a peer
// that never ends its line is dropped and does not keep later launches out.
TEST(SingleInstance, TheSocketIsTheUsersAndABadPeerIsDropped) {
  QTemporaryDir dir;
  instance::SingleInstance first(dir.path(), "u1-x_9");
  ASSERT_TRUE(first.isFirstInstance());
  struct stat socketStatus {};
  ASSERT_EQ(::lstat(QFile::encodeName(first.socketPath()).constData(), &socketStatus), 0);
  EXPECT_TRUE(S_ISSOCK(socketStatus.st_mode));
  EXPECT_EQ(socketStatus.st_mode & 07777, 0600u);
  EXPECT_EQ(socketStatus.st_uid, ::geteuid());
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"skill-npc-editor-u1-x_9.lock", "skill-npc-editor-u1-x_9.socket"}));

  int requests = 0;
  QObject::connect(&first, &instance::SingleInstance::activationRequested, [&] { ++requests; });
  QLocalSocket flood;
  flood.connectToServer(first.socketPath());
  ASSERT_TRUE(flood.waitForConnected(2000));
  flood.write(QByteArray(100 * 1024, 'x'));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }, 5000));
  instance::SingleInstance later(dir.path(), "u1-x_9");
  EXPECT_TRUE(later.askFirstToActivate(milliseconds(2000)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 5000));
}

// The lock is the system's, never a file's age or contents: a lock file of any
// contents, left by whoever, does not make a launch second, and a link planted
// at its name leads nowhere.
TEST(SingleInstance, ALeftLockFileOrALinkAtItsNameDoesNotKeepTheEditorOut) {
  QTemporaryDir dir;
  const QString stem = dir.path() + "/skill-npc-editor-u1-x_9";
  {
    QFile left(stem + ".lock");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("1\nskill-npc-editor\nsomehost\n");
  }
  {
    instance::SingleInstance first(dir.path(), "u1-x_9");
    EXPECT_TRUE(first.isFirstInstance());
    QFile lock(first.lockPath());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lock.readLine().startsWith(QByteArray::number(QCoreApplication::applicationPid())));
  }
  ASSERT_TRUE(QFile::remove(stem + ".lock"));
  const QString target = dir.path() + "/elsewhere";
  ASSERT_TRUE(QFile::link(target, stem + ".lock"));
  instance::SingleInstance linked(dir.path(), "u1-x_9");
  EXPECT_TRUE(linked.isFirstInstance());
  EXPECT_FALSE(QFile::exists(target));
}

// In a temporary folder shared with other users, what another user put at the
// lock's or the socket's name is not this user's editor: its lock does not make a
// launch second, and its listener is told nothing.
TEST(SingleInstance, AnotherUsersLockOrListenerIsNotThisUsersEditor) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  constexpr uid_t kNobody = 65534;
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::setPermissions(
      dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
  const QByteArray stem = QFile::encodeName(dir.path() + "/skill-npc-editor-u1-x_9");

  const int theirs = ::open(stem + ".lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(theirs, 0);
  ASSERT_EQ(::fchown(theirs, kNobody, kNobody), 0);
  ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
  {
    instance::SingleInstance launch(dir.path(), "u1-x_9");
    EXPECT_TRUE(launch.isFirstInstance());
  }
  ::close(theirs);

  // Their listener, in a child that is that user.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, (stem + ".socket").constData());
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
        ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(server, 8) != 0)
      ::_exit(1);
    [[maybe_unused]] ssize_t told = ::write(pipeEnds[1], "r", 1);
    for (;;) {
      const int peer = ::accept(server, nullptr, nullptr);
      char byte;
      if (peer >= 0 && ::read(peer, &byte, 1) == 1) told = ::write(pipeEnds[1], "g", 1);
      if (peer >= 0) ::close(peer);
    }
  }
  ::close(pipeEnds[1]);
  char ready = 0;
  ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
  instance::SingleInstance later(dir.path(), "u1-x_9");
  EXPECT_FALSE(later.askFirstToActivate(milliseconds(300)));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  char heard = 0;
  EXPECT_EQ(::read(pipeEnds[0], &heard, 1), 0) << "their listener heard " << heard;
  ::close(pipeEnds[0]);
}

TEST(SingleInstance, ALaterLaunchGivesUpAtTheDeadlineWhenNoOneListens) {
  QTemporaryDir dir;
  instance::SingleInstance lonely(dir.path(), "u1-x_9");
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(lonely.askFirstToActivate(milliseconds(300)));
  EXPECT_GE(clock.elapsed(), 250);
  EXPECT_LT(clock.elapsed(), 3000);
}

// One run of the probe program: a launch of the guard in a process of its own.
class Launch {
 public:
  Launch(const QString& dir, const QString& key) {
    process_.setProgram(QStringLiteral(SKILLDB_PROBE));
    process_.setArguments({dir, key});
    process_.start();
  }
  ~Launch() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }
  // The next line the launch prints, waiting for it.
  QByteArray nextLine() {
    if (!QTest::qWaitFor([&] { return process_.canReadLine(); }, 10000)) return "(nothing)";
    return process_.readLine().trimmed();
  }
  void crash() {
    ::kill(pid_t(process_.processId()), SIGKILL);
    process_.waitForFinished();
  }
  // Ended on its own, with status 0.
  bool endsWithin(int ms) {
    if (process_.state() != QProcess::NotRunning) process_.waitForFinished(ms);
    return process_.state() == QProcess::NotRunning &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
  }

 private:
  QProcess process_;
};

TEST(SingleInstanceProcesses, AKilledFirstInstanceIsTakenOverByTheNextLaunch) {
  QTemporaryDir dir;
  {
    Launch crashed(dir.path(), "u1-x_9");
    ASSERT_EQ(crashed.nextLine(), "first");
    crashed.crash();  // leaves its lock file and socket behind
  }
  Launch next(dir.path(), "u1-x_9");
  EXPECT_EQ(next.nextLine(), "first");
  Launch later(dir.path(), "u1-x_9");
  EXPECT_EQ(later.nextLine(), "second delivered");
  EXPECT_TRUE(later.endsWithin(5000));
  EXPECT_EQ(next.nextLine(), "activated");
}

TEST(SingleInstanceProcesses, OfLaunchesAtOnceExactlyOneIsFirstAndHearsAllOthers) {
  QTemporaryDir dir;
  constexpr int kLaunches = 6;
  std::vector<std::unique_ptr<Launch>> launches;
  for (int i = 0; i < kLaunches; ++i)
    launches.push_back(std::make_unique<Launch>(dir.path(), "u1-x_9"));
  int firsts = 0, delivered = 0;
  Launch* first = nullptr;
  for (auto& launch : launches) {
    const QByteArray line = launch->nextLine();
    if (line == "first") {
      ++firsts;
      first = launch.get();
    }
    if (line == "second delivered") ++delivered;
  }
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(delivered, kLaunches - 1);
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < kLaunches - 1; ++i) EXPECT_EQ(first->nextLine(), "activated");
}

}  // namespace
