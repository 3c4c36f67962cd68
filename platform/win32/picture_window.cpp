#include "platform/win32/picture_window.hpp"

#include <windowsx.h>

#include "platform/forms/form.hpp"
#include "platform/win32/buffered_paint.hpp"
#include "platform/win32/input_state.hpp"
#include "platform/win32/picture_cache.hpp"
#include "platform/win32/win32_form.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace quellix::win32 {

PlatformProblem PictureWindow::Register(HINSTANCE instance) {
  return RegisterBoundClass<PictureWindow>(instance, kClassName, LoadCursorW(nullptr, IDC_ARROW));
}

PictureWindow::PictureWindow(Win32Form& form, PictureBox& control, int id)
    : NativeChild(form, control), picture_(control) {
  // Without the class no window can be made, so the registration's problem is reported as this
  // window's own.
  if (form.Kit().PictureClassProblem()) {
    problem_ = form.Kit().PictureClassProblem();
    return;
  }
  // The returned handle is not used: the window procedure receives this object as the creation
  // parameter and sets hwnd_ from it, which the check below relies on.
  CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, form.Hwnd(),
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), form.Kit().Instance(), this);
  if (!hwnd_) problem_ = WindowCreationError();
}

PictureWindow::~PictureWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
}

FailureTrace& PictureWindow::Trace() const { return form_.Kit().Trace(); }

LRESULT PictureWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // A handler may unload the form, and this object with it: nothing here is touched after
  // the form has been called.
  Form& form = form_.GetForm();
  // The coordinates are read as signed, because under capture the pointer can be left of or above
  // the window, giving negative values.
  const TwipPoint at = form_.Scale().Twips(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  switch (msg) {
    case WM_PAINT:
      PaintBuffered(hwnd_, [this](HDC dc, const RECT&) { Paint(dc); });
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, as Paint fills the whole client area; erasing first would
      // flicker.
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // With two buttons down, the first release keeps the capture, since wParam still reports the
      // other one; the last release ends it.
      SetCapture(hwnd_);
      form.NativeControlMouseDown(picture_, ButtonOfMessage(msg), ShiftKeysOf(wp), at);
      return 0;
    case WM_MOUSEMOVE:
      form.NativeControlMouseMove(picture_, ButtonsOf(wp), ShiftKeysOf(wp), at);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // The capture goes first, so that a dialog opened by the handler gets the mouse.
      if (ButtonsOf(wp) == 0) ReleaseCapture();
      form.NativeControlMouseUp(picture_, ButtonOfMessage(msg), ShiftKeysOf(wp), at);
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

void PictureWindow::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  SetDCBrushColor(dc, ToColorRef(picture_.BackColour()));
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  form_.Kit().Pictures().Draw(dc, picture_.GetPicture(), 0, 0, form_.Scale().Dpi());
}

}  // namespace quellix::win32
