#pragma once
#include <map>

#include "platform/failure_trace.hpp"
#include "platform/timer.hpp"

namespace quellix {

// Timers on a clock that a test moves: each fires when the clock passes its due time.
class HeadlessTimers final : public TimerService {
 public:
  PlatformProblem ScheduleTimer(Timer& timer, int intervalMs) override;
  void CancelTimer(Timer& timer) override { timers_.erase(&timer); }

  // Timers do not start, with the error a backend would give.
  void FailTimers(PlatformProblem error) { failingTimers_ = std::move(error); }
  // Where a timer that does not start is written.
  void TraceTo(FailureTrace& trace) { trace_ = &trace; }
  // Moves the clock and fires every timer that falls due, in time order.
  void AdvanceClock(int milliseconds);
  long long Now() const { return now_; }
  bool TimerScheduled(const Timer& timer) const { return timers_.count(const_cast<Timer*>(&timer)) != 0; }

 private:
  struct Scheduled {
    int interval;
    long long due;
  };
  std::map<Timer*, Scheduled> timers_;
  long long now_ = 0;
  PlatformProblem failingTimers_;
  FailureTrace* trace_ = &NoTrace();
};

}  // namespace quellix
