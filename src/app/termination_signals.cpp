#include "app/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace app {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe of the one TerminationSignals; the handler may only touch this.
int signalPipe[2] = {-1, -1};

extern "C" void writeSignal(int signal) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal that ends the program: this one may go.
  if (::write(signalPipe[1], &byte, 1) < 0) {
  }
  errno = saved;
}

void setAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal)
    : onSignal_(std::move(onSignal)) {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the default actions stay
  notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readSignals(); });
  for (int signal : kSignals) setAction(signal, writeSignal);
}

TerminationSignals::~TerminationSignals() {
  if (!notifier_) return;
  for (int signal : kSignals) setAction(signal, SIG_DFL);
  notifier_.reset();
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::readSignals() {
  unsigned char byte = 0;
  int last = 0;
  while (::read(signalPipe[0], &byte, 1) == 1) last = byte;
  if (last != 0) onSignal_(last);
}

}  // namespace app
