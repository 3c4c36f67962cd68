#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/forms/input.hpp"

namespace quellix::win32 {

// The shift keys held now, as the thread's input has last seen them.
inline int ShiftKeysNow() {
  return (GetKeyState(VK_SHIFT) < 0 ? kShiftKey : 0) | (GetKeyState(VK_CONTROL) < 0 ? kCtrlKey : 0) |
         (GetKeyState(VK_MENU) < 0 ? kAltKey : 0);
}

// The shift keys of a mouse message: its wParam has no bit for Alt.
inline int ShiftKeysOf(WPARAM wp) {
  return (wp & MK_SHIFT ? kShiftKey : 0) | (wp & MK_CONTROL ? kCtrlKey : 0) |
         (GetKeyState(VK_MENU) < 0 ? kAltKey : 0);
}

// The buttons held according to a mouse message's wParam.
inline int ButtonsOf(WPARAM wp) {
  return (wp & MK_LBUTTON ? kLeftButton : 0) | (wp & MK_RBUTTON ? kRightButton : 0) |
         (wp & MK_MBUTTON ? kMiddleButton : 0);
}

// The button that a press or release message is about; 0 for any other message.
inline int ButtonOfMessage(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return kLeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return kRightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return kMiddleButton;
  }
  return 0;
}

}  // namespace quellix::win32
