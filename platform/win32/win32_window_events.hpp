#pragma once
#include <windows.h>

#include "platform/window_events.hpp"

namespace quellix::win32 {

// Owns one event hook and removes it once.
class WinEventHook {
 public:
  WinEventHook() = default;
  explicit WinEventHook(HWINEVENTHOOK hook) : hook_(hook) {}
  WinEventHook(WinEventHook&& other) noexcept : hook_(other.hook_) { other.hook_ = nullptr; }
  WinEventHook& operator=(WinEventHook&& other) noexcept {
    if (this != &other) {
      Reset();
      hook_ = other.hook_;
      other.hook_ = nullptr;
    }
    return *this;
  }
  WinEventHook(const WinEventHook&) = delete;
  WinEventHook& operator=(const WinEventHook&) = delete;
  ~WinEventHook() { Reset(); }
  explicit operator bool() const { return hook_ != nullptr; }
  void Reset() {
    if (hook_) UnhookWinEvent(hook_);
    hook_ = nullptr;
  }

 private:
  HWINEVENTHOOK hook_ = nullptr;
};

// Top-level windows of other programs created, shown or renamed, through out-of-context
// event hooks: the system queues the events to the hooking thread, which must be the
// user-interface thread, and they run from its message loop. No code of ours goes into
// other processes. One instance listens at a time.
class Win32WindowEvents final : public WindowEvents {
 public:
  Win32WindowEvents() = default;
  ~Win32WindowEvents() override;
  Win32WindowEvents(const Win32WindowEvents&) = delete;
  Win32WindowEvents& operator=(const Win32WindowEvents&) = delete;

  bool Start(Handler handler) override;
  void Stop() override;
  bool Listening() const override { return static_cast<bool>(appeared_); }
  // Some platforms (Wine 8) install the rename hook and never raise it, so renames count as
  // reported only once one has arrived.
  bool ReportsRenames() const override { return renameSeen_; }

 private:
  static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child, DWORD thread,
                                  DWORD time);
  void Tell(DWORD event, HWND hwnd);

  Handler handler_;
  WinEventHook appeared_;  // created and shown
  WinEventHook renamed_;
  bool renameSeen_ = false;
};

}  // namespace quellix::win32
