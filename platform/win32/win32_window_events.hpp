#pragma once
#include <windows.h>

#include "platform/failure_trace.hpp"
#include "platform/win32/unique_handle.hpp"
#include "platform/window_events.hpp"

namespace quellix::win32 {

// One event hook, removed once.
using WinEventHook = UniqueHandle<ClosedBy<HWINEVENTHOOK, UnhookWinEvent>>;

// Top-level windows of other programs created, shown or renamed, through out-of-context
// event hooks: the system queues the events to the hooking thread, which must be the
// user-interface thread, and they run from its message loop. No code of ours goes into
// other processes. One instance listens at a time. A hook that will not go in and an
// exception stopped in an event go to the trace.
class Win32WindowEvents final : public WindowEvents {
 public:
  explicit Win32WindowEvents(FailureTrace& trace) : trace_(trace) {}
  ~Win32WindowEvents() override;
  Win32WindowEvents(const Win32WindowEvents&) = delete;
  Win32WindowEvents& operator=(const Win32WindowEvents&) = delete;

  PlatformProblem Start(Handler handler) override;
  void Stop() override;
  bool Listening() const override { return static_cast<bool>(appeared_); }
  // Some platforms (Wine 8) install the rename hook and never raise it, so renames count as
  // reported only once one has arrived.
  bool ReportsRenames() const override { return renameSeen_; }

 private:
  static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child, DWORD thread,
                                  DWORD time);
  void Tell(DWORD event, HWND hwnd);

  FailureTrace& trace_;
  Handler handler_;
  WinEventHook appeared_;  // created and shown
  WinEventHook renamed_;
  bool renameSeen_ = false;
};

}  // namespace quellix::win32
