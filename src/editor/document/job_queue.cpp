#include "editor/document/job_queue.h"

#include <utility>

namespace editor {

void JobQueue::release() {
  busy_ = false;
  runWaiting();
}

void JobQueue::whenIdle(std::function<void()> then) {
  if (!busy_) {
    then();
    return;
  }
  whenIdle_.push_back(std::move(then));
}

void JobQueue::requestSave(std::function<void(bool saved)> then) {
  if (then) afterSave_.push_back(std::move(then));
  if (busy_) {
    saveWaiting_ = true;
    return;
  }
  startSave_();
}

void JobQueue::saveStarting() {
  lastSaveWroteAll_ = false;
  savedBy_ = std::exchange(afterSave_, {});
}

void JobQueue::saveEnded(bool saved) {
  if (saved) lastSaveWroteAll_ = true;
  // Those told may close the window at once: the save is over for them.
  busy_ = false;
  for (auto& then : std::exchange(savedBy_, {})) then(saved);
  runWaiting();
}

// What waited for the file runs now, in the order it came, until one of them
// holds the file again.
void JobQueue::runWaiting() {
  if (busy_) return;
  if (saveWaiting_) {
    saveWaiting_ = false;
    if (!lastSaveWroteAll_ || unsaved_()) {
      startSave_();
      return;
    }
    // The save that just ended wrote what the waiting one would write.
    for (auto& then : std::exchange(afterSave_, {})) then(true);
  }
  while (!busy_ && !whenIdle_.empty()) {
    std::function<void()> then = std::move(whenIdle_.front());
    whenIdle_.erase(whenIdle_.begin());
    then();
  }
}

}  // namespace editor
