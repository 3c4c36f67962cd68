#pragma once
#include <functional>

namespace quellix {

class Toolkit;

// A millisecond timer whose ticks are user-interface events. An interval of 0 never fires.
class Timer {
 public:
  explicit Timer(Toolkit& toolkit) : toolkit_(toolkit) {}
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);

  std::function<void()> onTick;
  // Called by the backend at each tick.
  void Fire() {
    if (enabled_ && interval_ > 0 && onTick) onTick();
  }

 private:
  void Reschedule();
  Toolkit& toolkit_;
  bool enabled_ = false;
  int interval_ = 0;
};

}  // namespace quellix
