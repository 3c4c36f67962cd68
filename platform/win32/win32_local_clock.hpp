#pragma once
#include "platform/local_clock.hpp"

namespace quellix::win32 {

// The system's local time (GetLocalTime).
class Win32LocalClock final : public LocalClock {
 public:
  LocalTime Now() override;
};

}  // namespace quellix::win32
