#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/platform_error.hpp"
#include "platform/win32/backend_trace.hpp"

namespace quellix::win32 {

// The window procedure of a class whose objects each own one window: the object is bound
// to its HWND at WM_NCCREATE (from CreateWindowEx's last argument), gets every later
// message through OnMessage, and is let go at WM_NCDESTROY through Detach. No exception
// unwinds through the system's frames: one is stopped here, and written to the object's
// Trace(), which outlives every window. T befriends this function.
template <typename T>
LRESULT CALLBACK BoundWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->Detach();
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  // Taken first: the handler may destroy the object with its window.
  FailureTrace& trace = self->Trace();
  try {
    return self->OnMessage(msg, wp, lp);
  } catch (...) {
    TraceStoppedException(trace, "finestra, messaggio", static_cast<long>(msg));
    return 0;
  }
}

// Registers the window class whose windows are bound to objects of T. No class brush:
// each such window paints its whole area. What failed when the system refused the class.
template <typename T>
PlatformProblem RegisterBoundClass(HINSTANCE instance, const wchar_t* className, HCURSOR cursor = nullptr) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &BoundWindowProc<T>;
  wc.hInstance = instance;
  wc.hCursor = cursor;
  wc.lpszClassName = className;
  if (RegisterClassExW(&wc)) return std::nullopt;
  return PlatformError{"RegisterClassExW", GetLastError()};
}

// What failed when CreateWindowExW made no window.
inline PlatformError WindowCreationError() { return {"CreateWindowExW", GetLastError()}; }

}  // namespace quellix::win32
