/*
 * Keeps the time of the last beat and the longest gap, both reset by restart().
 */
#include "app/heartbeat_gaps.h"

#include <algorithm>

namespace app {

void HeartbeatGaps::beat(Clock::time_point now) {
  // A first beat without a restart has no gap to measure.
  if (last_) longest_ = std::max(longest_, now - *last_);
  last_ = now;
}

HeartbeatGaps::Clock::duration HeartbeatGaps::longest(Clock::time_point now) const {
  return last_ ? std::max(longest_, now - *last_) : longest_;
}

void HeartbeatGaps::restart(Clock::time_point now) {
  last_ = now;
  longest_ = {};
}

}  // namespace app
