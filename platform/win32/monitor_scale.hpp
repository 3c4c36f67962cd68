#pragma once
#include "platform/win32/windows_api.hpp"

namespace quellix::win32 {

// The scale of the monitors, through the calls of Windows 10 (1607 and later) where the
// system has them, found in user32 at run time; elsewhere (older Windows, some versions of
// Wine) every window is at the system's scale, read from the screen.

// The dots per inch of the screen at log-on: the scale of the taskbar, and of every window
// where there is no scale per monitor.
int SystemDpi();
// The dots per inch of the monitor that the window is on.
int WindowDpi(HWND hwnd);
// A system metric (SM_CXSMICON...) at that scale; the system scale's where the system has
// no scale per monitor.
int SystemMetricForDpi(int index, int dpi);

}  // namespace quellix::win32
