/*
 * Runs timers on a simulated clock that stands still until AdvanceClock moves it.
 */
#include "platform/sim/headless_timers.hpp"

#include <algorithm>

namespace quellix {

PlatformProblem HeadlessTimers::ScheduleTimer(Timer& timer, int intervalMs) {
  if (failingTimers_) return Traced(*trace_, failingTimers_, "timer");
  timers_[&timer] = {intervalMs, now_ + intervalMs};
  return std::nullopt;
}

void HeadlessTimers::AdvanceClock(int milliseconds) {
  const long long end = now_ + milliseconds;
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    if (next == timers_.end() || next->second.due > end) break;
    now_ = next->second.due;
    // The next due time is set before Fire, so a handler may cancel or reschedule its own timer.
    // With an interval of 100, advancing from 0 by 250 fires at 100 and 200.
    next->second.due += next->second.interval;
    next->first->Fire();
  }
  now_ = end;
}

}  // namespace quellix
