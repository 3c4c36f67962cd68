#pragma once
#include "platform/win32/windows_api.hpp"

#include <string>

#include "platform/failure_trace.hpp"
#include "platform/notify_icon.hpp"

namespace quellix::win32 {

// The notification icon through Shell_NotifyIconA, in the shell's first record (88 bytes on
// 32-bit Windows): icon id 1, with its message, icon and tip, and the callback message
// WM_MOUSEMOVE to the owner window, so that the icon's mouse messages arrive as mouse moves
// of that window whose x is the mouse message. The owner's window procedure hands each
// message to Answer, which tells them from the pointer's own moves. Every refusal of the
// shell is written to the trace.
class Win32NotifyIcon final : public NotifyIcon {
 public:
  Win32NotifyIcon(HICON icon, FailureTrace& trace) : icon_(icon), trace_(trace) {}
  Win32NotifyIcon(const Win32NotifyIcon&) = delete;
  Win32NotifyIcon& operator=(const Win32NotifyIcon&) = delete;

  PlatformProblem AddIcon(WindowHandle owner, std::string_view tip) override;
  PlatformProblem ModifyIcon(std::string_view tip) override;
  void RemoveIcon() override;
  void SetMouseHandler(Callback<void(IconMouse)> handler) override { handler_ = std::move(handler); }

  // A message of a window of the program: true when it was the icon's, which the handler
  // has heard.
  bool Answer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  PlatformProblem Notify(DWORD message);

  HICON icon_;
  FailureTrace& trace_;
  Callback<void(IconMouse)> handler_;
  HWND owner_ = nullptr;
  std::string tip_;
  bool asked_ = false;  // from an add to the removal
};

}  // namespace quellix::win32
