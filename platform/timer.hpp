#pragma once

#include "base/callback.hpp"
#include "platform/platform_error.hpp"

namespace quellix {

class Timer;

// Where timers tick: a service of the program's host, beside the windows, that schedules
// user-interface events.
class TimerService {
 public:
  virtual ~TimerService() = default;
  // Starts (interval > 0) or restarts a timer; a started timer calls its Fire at each tick.
  // What failed when the system would not start it.
  virtual PlatformProblem ScheduleTimer(Timer& timer, int intervalMs) = 0;
  virtual void CancelTimer(Timer& timer) = 0;
};

// A millisecond timer whose ticks are user-interface events. An interval of 0 never fires.
class Timer {
 public:
  explicit Timer(TimerService& service) : service_(service) {}
  ~Timer() { service_.CancelTimer(*this); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Reschedule();
  }
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    Reschedule();
  }
  // Why the last start of the timer failed: it is enabled and does not tick. Cleared by a
  // start that works, or by stopping it.
  const PlatformProblem& Problem() const { return problem_; }

  Callback<void()> onTick;

  // Called by the backend at each tick.
  void Fire() {
    if (enabled_ && interval_ > 0 && onTick) onTick();
  }

 private:
  void Reschedule() {
    if (enabled_ && interval_ > 0) {
      problem_ = service_.ScheduleTimer(*this, interval_);
    } else {
      service_.CancelTimer(*this);
      problem_.reset();
    }
  }
  TimerService& service_;
  bool enabled_ = false;
  int interval_ = 0;
  PlatformProblem problem_;
};

}  // namespace quellix
