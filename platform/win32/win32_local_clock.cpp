#include "platform/win32/win32_local_clock.hpp"

#include <windows.h>

namespace quellix::win32 {

LocalTime Win32LocalClock::Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace quellix::win32
