#pragma once
// Work that must not hold up the window (writing or reading a whole database).
// The editor hands it over in two parts: the work itself, which runs away from
// the window's thread and touches nothing the window's thread uses meanwhile, and
// the part that finishes it, which runs afterwards on the window's thread like any
// notification handler and may change controls and show messages.
//
// The view supplies the real one (a thread, and the event loop to come back on);
// a program or test without an event loop runs both parts at once; a test that
// wants to act while work is running holds it back with the scripted one.
#include <deque>
#include <functional>
#include <utility>

namespace ui {

class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;
  // Starts work; finished follows on the window's thread once work has returned.
  // work must not throw.
  virtual void run(std::function<void()> work, std::function<void()> finished) = 0;
};

// Runs both parts inside run(), one after the other, on the caller's thread.
class InlineBackgroundWork final : public BackgroundWork {
 public:
  void run(std::function<void()> work, std::function<void()> finished) override {
    work();
    finished();
  }
};

// Holds every task until the test lets it run: the work, then its finishing part,
// as the event loop would deliver them.
class ScriptedBackgroundWork final : public BackgroundWork {
 public:
  void run(std::function<void()> work, std::function<void()> finished) override {
    pending_.emplace_back(std::move(work), std::move(finished));
  }
  bool idle() const { return pending_.empty(); }
  std::size_t pending() const { return pending_.size(); }
  // Runs the oldest task; false when none was waiting.
  bool finishNext() {
    if (pending_.empty()) return false;
    auto [work, finished] = std::move(pending_.front());
    pending_.pop_front();
    work();
    finished();
    return true;
  }
  // Runs tasks until none is waiting, those started by a finishing part included.
  void finishAll() {
    while (finishNext()) {
    }
  }

 private:
  std::deque<std::pair<std::function<void()>, std::function<void()>>> pending_;
};

}  // namespace ui
