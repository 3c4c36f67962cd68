#pragma once
#include "platform/win32/windows_api.hpp"

namespace quellix::win32 {

class ChildWindows;
class Win32Form;

// The input of one form's window, turned into the form's Native* calls: presses, moves
// and releases with the mouse capture from press to release, the loss of the capture,
// the pointer's shape and the keys that go up.
class FormInput {
 public:
  FormInput(Win32Form& window, const ChildWindows& children) : window_(window), children_(children) {}

  LRESULT Mouse(UINT msg, WPARAM wp, LPARAM lp);
  // WM_CAPTURECHANGED: another window or the system's move loop took the mouse, and the
  // release will not come here.
  void CaptureChanged(HWND newHolder);
  // WM_SETCURSOR.
  LRESULT SetPointer(HWND target, LPARAM lp);
  // A key went up in the form or one of its child windows; the form sees it first.
  void KeyUp(WPARAM key);

 private:
  Win32Form& window_;
  const ChildWindows& children_;
  bool releasing_ = false;  // the release gives the capture up itself: the press goes on
};

}  // namespace quellix::win32
