#pragma once
#include "platform/win32/windows_api.hpp"

#include <vector>

#include "platform/failure_trace.hpp"
#include "platform/timer.hpp"
#include "platform/win32/window_binding.hpp"

namespace quellix::win32 {

// The program's timers: a hidden message-only window that owns the system timers of the
// Timer objects, each with an id of its own (never 0) for as long as it runs. A timer that
// will not start is written to the trace.
class TimerWindow final : public TimerService {
 public:
  TimerWindow(HINSTANCE instance, FailureTrace& trace);
  ~TimerWindow() override;
  TimerWindow(const TimerWindow&) = delete;
  TimerWindow& operator=(const TimerWindow&) = delete;

  // What failed when the timer does not run: the window's creation, or SetTimer.
  PlatformProblem ScheduleTimer(Timer& timer, int intervalMs) override;
  void CancelTimer(Timer& timer) override;

 private:
  friend LRESULT CALLBACK BoundWindowProc<TimerWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  void Detach() {}
  FailureTrace& Trace() const { return trace_; }
  PlatformProblem Schedule(Timer& timer, int intervalMs);

  FailureTrace& trace_;
  HWND hwnd_ = nullptr;
  PlatformProblem problem_;  // where the window could not be made
  UINT_PTR nextId_ = 1;
  // The program runs a few timers at a time: a list searched from the start is enough.
  struct Running {
    Timer* timer;
    UINT_PTR id;
  };
  std::vector<Running> running_;
};

}  // namespace quellix::win32
