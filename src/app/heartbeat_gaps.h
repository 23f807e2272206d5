#pragma once
// The longest time between two beats of the heartbeat (heartbeat.h). A blocked
// event loop shows as one long gap, also while the beat after it has not come yet:
// the gap still running counts up to the moment it is asked for.
#include <chrono>
#include <optional>

namespace app {

class HeartbeatGaps {
 public:
  using Clock = std::chrono::steady_clock;

  // A beat at now: the gap since the beat before (or the restart) counts.
  void beat(Clock::time_point now);
  // The longest gap since the last restart, the one running at now included.
  Clock::duration longest(Clock::time_point now) const;
  // A new measure from now on: the gaps before now no longer count.
  void restart(Clock::time_point now);

 private:
  std::optional<Clock::time_point> last_;
  Clock::duration longest_{};
};

}  // namespace app
