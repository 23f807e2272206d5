/*
 * Measures stalls of the event loop and appends the longest one to a log on request. The timer
 * feeds beats to gaps_; SIGUSR1 runs askForReport, which puts a byte into reportPipe, and the
 * notifier on the read end calls report() from the event loop. The pipe is shared by the whole
 * process, since a signal handler has no object to work on.
 */
#include "app/heartbeat.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace app {

namespace {

using namespace std::chrono_literals;
constexpr auto kBeat = 5ms;

// A signal handler may only write to a pipe: the event loop reads its end and
// reports on the window's thread.
int reportPipe[2] = {-1, -1};

void askForReport(int) {
  // The write may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const char byte = 1;
  // A full pipe drops the byte instead of blocking; the bytes already in it still wake the loop.
  [[maybe_unused]] const ssize_t written = ::write(reportPipe[1], &byte, 1);
  errno = saved;
}

void drainPipe() {
  char bytes[64];
  // The read end does not block, so this stops once the pipe is empty. Signals that came in before
  // the drain share one report.
  while (::read(reportPipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

std::unique_ptr<Heartbeat> Heartbeat::fromEnvironment(std::function<bool()> busy) {
  const QString path = qEnvironmentVariable(kHeartbeatLogVariable);
  if (path.isEmpty()) return nullptr;
  auto log = std::make_unique<QFile>(path);
  // Unbuffered: each line is one write, so a reader never sees half of one.
  if (!log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
    qWarning("heartbeat: cannot append to %s: %s", qPrintable(path),
             qPrintable(log->errorString()));
    return nullptr;
  }
  return std::make_unique<Heartbeat>(std::move(log), std::move(busy));
}

Heartbeat::Heartbeat(std::unique_ptr<QFile> log, std::function<bool()> busy)
    : log_(std::move(log)), busy_(std::move(busy)) {
  // The read end is -1 only while no heartbeat lives; the destructor sets it back.
  if (reportPipe[0] != -1) throw std::logic_error("one heartbeat at a time");
  if (::pipe2(reportPipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("heartbeat: no pipe for its signal");
  asked_ = std::make_unique<QSocketNotifier>(reportPipe[0], QSocketNotifier::Read);
  QObject::connect(asked_.get(), &QSocketNotifier::activated, asked_.get(), [this] {
    drainPipe();
    report();
  });
  struct sigaction action = {};
  action.sa_handler = askForReport;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGUSR1, &action, nullptr);

  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kBeat);
  QObject::connect(&timer_, &QTimer::timeout, &timer_,
                   [this] { gaps_.beat(HeartbeatGaps::Clock::now()); });
  // Starts the first gap here, so the wait for the first beat counts too.
  gaps_.restart(HeartbeatGaps::Clock::now());
  timer_.start();
}

Heartbeat::~Heartbeat() {
  ::signal(SIGUSR1, SIG_DFL);
  // The notifier must go before the descriptor it watches is closed.
  asked_.reset();
  for (int& end : reportPipe) {
    ::close(end);
    end = -1;
  }
}

void Heartbeat::report() {
  const auto now = HeartbeatGaps::Clock::now();
  // Takes in the gap still running, as a report may come before the delayed beat.
  const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(gaps_.longest(now));
  gaps_.restart(now);
  const QByteArray line = QByteArray::number(++reports_) + ' ' +
                          QByteArray::number(static_cast<qint64>(longest.count())) + ' ' +
                          (busy_() ? "busy" : "idle") + '\n';
  log_->write(line);
}

}  // namespace app
