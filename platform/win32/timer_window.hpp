#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/window_binding.hpp"

#include <vector>

namespace quellix {
class Timer;
}

namespace quellix::win32 {

// A hidden message-only window that owns the system timers of the program's Timer
// objects: each gets an id of its own (never 0) for as long as it runs.
class TimerWindow {
 public:
  explicit TimerWindow(HINSTANCE instance);
  ~TimerWindow();
  TimerWindow(const TimerWindow&) = delete;
  TimerWindow& operator=(const TimerWindow&) = delete;

  // What failed when the timer does not run: the window's creation, or SetTimer.
  PlatformProblem Schedule(Timer& timer, int intervalMs);
  void Cancel(Timer& timer);

 private:
  friend LRESULT CALLBACK BoundWindowProc<TimerWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  void Detach() {}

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
