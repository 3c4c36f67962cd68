#include "platform/win32/monitor_scale.hpp"

#include "platform/forms/geometry.hpp"
#include "platform/win32/gdi_objects.hpp"

namespace quellix::win32 {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

// The calls that this system's user32 has, looked up once.
struct ScaleCalls {
  GetDpiForWindowFunction forWindow = nullptr;
  GetDpiForSystemFunction forSystem = nullptr;
  GetSystemMetricsForDpiFunction metricForDpi = nullptr;

  ScaleCalls() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    forWindow = Find<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
    forSystem = Find<GetDpiForSystemFunction>(user32, "GetDpiForSystem");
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

int ScreenDpi() {
  const ScreenDc screen = GetScreenDc();
  return Valid(screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0);
}

}  // namespace

int SystemDpi() {
  if (Calls().forSystem) return Valid(static_cast<int>(Calls().forSystem()));
  return ScreenDpi();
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
  // Without it the metrics are the system scale's: the same for another scale in proportion.
  return MulDiv(GetSystemMetrics(index), Valid(dpi), SystemDpi());
}

}  // namespace quellix::win32
