#include "platform/win32/monitor_scale.hpp"

#include "platform/forms/geometry.hpp"
#include "platform/win32/gdi_objects.hpp"

namespace quellix::win32 {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

// The calls that this system's user32 has, looked up once.
struct ScaleCalls {
  GetDpiForWindowFunction forWindow = nullptr;
  GetSystemMetricsForDpiFunction metricForDpi = nullptr;

  ScaleCalls() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    forWindow = Find<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
    metricForDpi = Find<GetSystemMetricsForDpiFunction>(user32, "GetSystemMetricsForDpi");
  }

  template <typename F>
  static F Find(HMODULE module, const char* name) {
    // Through a function type without arguments, the conversion that the language allows.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  }
};

const ScaleCalls& Calls() {
  static const ScaleCalls calls;
  return calls;
}

int Valid(int dpi) { return dpi > 0 ? dpi : kStandardDpi; }

}  // namespace

// The screen's, which a window aware of each monitor's scale is told at the system's.
int SystemDpi() {
  const ScreenDc screen = GetScreenDc();
  return Valid(screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0);
}

int WindowDpi(HWND hwnd) {
  if (Calls().forWindow && hwnd) {
    const UINT dpi = Calls().forWindow(hwnd);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) {
  if (Calls().metricForDpi) return Calls().metricForDpi(index, static_cast<UINT>(Valid(dpi)));
  // Without it every window is at the system's scale, whose metrics these are.
  return GetSystemMetrics(index);
}

}  // namespace quellix::win32
