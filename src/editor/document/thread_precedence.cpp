#include "editor/document/thread_precedence.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace editor {
namespace {
// Five steps give a thread a third of the share of one at the default, enough for
// the window's thread to keep a processor among a few readings.
constexpr int kSteps = 5;
}  // namespace

void yieldPrecedenceToTheWindow() {
  // On Linux the priority of PRIO_PROCESS with a thread's id is that thread's own.
  const auto thread = static_cast<id_t>(::gettid());
  errno = 0;
  const int now = ::getpriority(PRIO_PROCESS, thread);
  if (now == -1 && errno != 0) return;
  ::setpriority(PRIO_PROCESS, thread, now + kSteps);
}

void runOnlyWhenIdle() {
  const sched_param parameters{};
  ::sched_setscheduler(0, SCHED_IDLE, &parameters);  // 0: the calling thread
}

}  // namespace editor
