/*
 * Turns mouse, capture, cursor and key messages of a form's window into calls on its Form, with
 * positions converted from pixels to twips. A press takes the capture and the last button's
 * release gives it up, so a drag keeps reporting outside the window. Mouse and CaptureChanged
 * share releasing_, which tells the form's own release from a loss.
 */
#include "platform/win32/form_input.hpp"

#include <windowsx.h>

#include "platform/forms/form.hpp"
#include "platform/win32/child_windows.hpp"
#include "platform/win32/input_state.hpp"
#include "platform/win32/win32_form.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace quellix::win32 {

LRESULT FormInput::Mouse(UINT msg, WPARAM wp, LPARAM lp) {
  // The raw point is the message's own, in the window's pixels.
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  const TwipPoint at = window_.Scale().Twips(x, y);
  const PixelPoint raw{x, y};
  const HWND hwnd = window_.Hwnd();
  Form& form = window_.GetForm();
  switch (msg) {
    case WM_MOUSEMOVE:
      form.NativeMouseMove(ButtonsOf(wp), ShiftKeysOf(wp), at, raw);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetCapture(hwnd);
      form.NativeMouseDown(ButtonOfMessage(msg), ShiftKeysOf(wp), at, raw);
      break;
    default:
      // The capture goes before the handler runs, so that a dialog or menu that it opens
      // gets the mouse.
      if (ButtonsOf(wp) == 0 && GetCapture() == hwnd) {
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns; without the flag a normal
        // release would also reach the form as a lost capture. With two buttons held, the first
        // release leaves the capture in place.
        releasing_ = true;
        ReleaseCapture();
        releasing_ = false;
      }
      form.NativeMouseUp(ButtonOfMessage(msg), ShiftKeysOf(wp), at, raw);
      break;
  }
  return 0;
}

void FormInput::CaptureChanged(HWND newHolder) {
  // A second button pressed during a drag captures for the same window again, which is no loss.
  if (!releasing_ && newHolder != window_.Hwnd()) window_.GetForm().NativeCaptureLost();
}

LRESULT FormInput::SetPointer(HWND target, LPARAM lp) {
  const HWND hwnd = window_.Hwnd();
  // Over the frame, the system picks the cursor, such as the sizing arrows.
  if (LOWORD(lp) != HTCLIENT) return DefWindowProcW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), lp);
  Win32Toolkit& toolkit = window_.Kit();
  Pointer pointer = toolkit.ApplicationPointer();
  // An application pointer other than Default overrides every control's own.
  if (pointer == Pointer::Default) {
    if (target == hwnd) {
      POINT at{0, 0};
      GetCursorPos(&at);
      ScreenToClient(hwnd, &at);
      pointer = window_.GetForm().PointerAt(window_.Scale().Twips(at.x, at.y));
    } else if (const NativeChild* child = children_.Find(target)) {
      pointer = child->GetControl().MousePointer();
      if (pointer == Pointer::Default) return FALSE;  // the child's own: the I-beam of an edit
    } else {
      return FALSE;
    }
  }
  SetCursor(toolkit.CursorFor(pointer));
  return TRUE;
}

void FormInput::KeyUp(WPARAM key) { window_.GetForm().NativeKeyUp(static_cast<int>(key), ShiftKeysNow()); }

}  // namespace quellix::win32
