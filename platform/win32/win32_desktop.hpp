#pragma once
#include <windows.h>

#include <optional>

#include "platform/desktop.hpp"

namespace quellix::win32 {

inline HWND ToHwnd(WindowHandle h) { return reinterpret_cast<HWND>(h.value); }
inline WindowHandle FromHwnd(HWND h) { return WindowHandle{reinterpret_cast<std::uintptr_t>(h)}; }

// What a PostMessage to target came to (posted: what it returned), with the last error when
// it failed. A window of a program with higher rights is refused with ERROR_ACCESS_DENIED.
CloseOutcome OutcomeOfPost(HWND target, BOOL posted);

// The desktop through user32 and shell32. Window texts use the ANSI functions.
class Win32Desktop final : public Desktop {
 public:
  void EnumerateTopLevelWindows(FunctionRef<void(WindowHandle)> visit) override;
  std::string WindowText(WindowHandle window) override;
  void ReadWindowText(WindowHandle window, std::string& text) override;
  bool WindowExists(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  CloseOutcome PostCloseRequest(WindowHandle window) override;
  std::uint32_t WindowProcessId(WindowHandle window) override;
  std::optional<ProcessProgram> ReadProcessProgram(std::uint32_t processId) override;
  WindowHandle ChildWindowOfClass(WindowHandle parent, std::string_view className) override;
  bool IsOwnWindow(WindowHandle window) override;
  bool IsShellWindow(WindowHandle window) override;
  WindowHandle WindowFromPoint(PixelPoint point) override;
  WindowHandle TopLevelWindowOf(WindowHandle window) override;
  PixelPoint CursorPosition() override;
  void SetTopMost(WindowHandle window, bool topMost) override;
  void BeginSystemMove(WindowHandle window) override;
  bool ShellOpen(WindowHandle owner, std::string_view target, std::string_view folder, ShowMode show) override;
  // The controls inside other programs' windows and the requests that answer them
  // (win32_window_controls.cpp).
  ChildControls ReadChildControls(WindowHandle window) override;
  ControlState FindChildControl(WindowHandle window, int commandId) override;
  CloseOutcome PostButtonPress(WindowHandle window, WindowHandle button) override;
  CloseOutcome PostSystemClose(WindowHandle window) override;
  CloseOutcome PostMinimize(WindowHandle window) override;
  CloseOutcome PostCancel(WindowHandle window) override;
  bool WindowAnswers(WindowHandle window) override;
  bool IsDialog(WindowHandle window) override;
  std::int64_t Milliseconds() override { return static_cast<std::int64_t>(GetTickCount64()); }

 private:
  // While windows are enumerated: the shell's window, once the walk first asked for it.
  std::optional<HWND> enumShell_;
  int enumerating_ = 0;
};

}  // namespace quellix::win32
