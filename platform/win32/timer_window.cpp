#include "platform/win32/timer_window.hpp"

#include <algorithm>

namespace quellix::win32 {
namespace {
constexpr wchar_t kClassName[] = L"QuellixTimers";
}

TimerWindow::TimerWindow(HINSTANCE instance, FailureTrace& trace) : trace_(trace) {
  problem_ = RegisterBoundClass<TimerWindow>(instance, kClassName);
  if (problem_) return;
  CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
  if (!hwnd_) problem_ = WindowCreationError();
}

TimerWindow::~TimerWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
}

PlatformProblem TimerWindow::ScheduleTimer(Timer& timer, int intervalMs) {
  return Traced(trace_, Schedule(timer, intervalMs), "timer");
}

PlatformProblem TimerWindow::Schedule(Timer& timer, int intervalMs) {
  if (!hwnd_) return problem_;
  auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.timer == &timer; });
  const UINT_PTR id = it != running_.end() ? it->id : running_.emplace_back(Running{&timer, nextId_++}).id;
  // SetTimer with an id that runs already restarts it at the new interval.
  if (SetTimer(hwnd_, id, static_cast<UINT>(intervalMs), nullptr)) return std::nullopt;
  return PlatformError{"SetTimer", GetLastError()};
}

void TimerWindow::CancelTimer(Timer& timer) {
  const auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.timer == &timer; });
  if (it == running_.end()) return;
  KillTimer(hwnd_, it->id);
  running_.erase(it);
}

LRESULT TimerWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    // The handler may cancel or destroy its own timer, so nothing is touched after it.
    const auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.id == wp; });
    if (it != running_.end()) it->timer->Fire();
    return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace quellix::win32
