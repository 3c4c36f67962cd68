#pragma once
#include "platform/local_clock.hpp"

namespace quellix {

// A wall clock that shows whatever a test sets.
class SimLocalClock final : public LocalClock {
 public:
  explicit SimLocalClock(LocalTime now = {2026, 12, 25, 14, 3, 7}) : now_(now) {}
  void Set(LocalTime now) { now_ = now; }
  LocalTime Now() override { return now_; }

 private:
  LocalTime now_;
};

}  // namespace quellix
