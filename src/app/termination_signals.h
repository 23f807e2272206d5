#pragma once
// SIGTERM, SIGHUP and SIGINT (the end of a session, a closed terminal, Ctrl+C) end
// the editor through its event loop rather than at any instruction: the handler
// only writes the signal's number into a pipe (a self-pipe), and the event loop
// reads it and calls onSignal, which ends the program cleanly. Nothing is written
// to the user's files on the way: the recovery journal already holds every update.
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace app {

class TerminationSignals {
 public:
  // Installs the handlers; onSignal runs on the thread of the event loop.
  explicit TerminationSignals(std::function<void(int signal)> onSignal);
  // Puts the default actions back.
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void readSignals();

  std::function<void(int)> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace app
