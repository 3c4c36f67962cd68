#include "platform/win32/picture_window.hpp"

#include <windowsx.h>

#include "platform/forms/form.hpp"
#include "platform/win32/gdi_objects.hpp"
#include "platform/win32/input_state.hpp"
#include "platform/win32/picture_cache.hpp"
#include "platform/win32/win32_form.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace quellix::win32 {

void PictureWindow::Register(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &BoundWindowProc<PictureWindow>;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
}

PictureWindow::PictureWindow(Win32Form& form, PictureBox& control, HWND parent, int id)
    : form_(form), control_(control) {
  CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
}

PictureWindow::~PictureWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT PictureWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // A handler may unload the form, and this object with it: nothing here is touched after
  // the form has been called.
  Form& form = form_.GetForm();
  const TwipScale scale = form_.Scale();
  const TwipPoint at = scale.Twips(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetCapture(hwnd_);
      form.NativeControlMouseDown(control_, ButtonOfMessage(msg), ShiftKeysOf(wp), at);
      return 0;
    case WM_MOUSEMOVE:
      form.NativeControlMouseMove(control_, ButtonsOf(wp), ShiftKeysOf(wp), at);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // The capture goes first, so that a dialog opened by the handler gets the mouse.
      if (ButtonsOf(wp) == 0) ReleaseCapture();
      form.NativeControlMouseUp(control_, ButtonOfMessage(msg), ShiftKeysOf(wp), at);
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

void PictureWindow::Paint() {
  PaintScope paint(hwnd_);
  RECT client;
  GetClientRect(hwnd_, &client);
  const int w = client.right, h = client.bottom;
  if (w <= 0 || h <= 0) return;
  MemoryDc memory(paint.Dc());
  UniqueBitmap bitmap(CreateCompatibleBitmap(paint.Dc(), w, h));
  if (!memory || !bitmap) return;
  SelectedObject selected(memory.Get(), bitmap.Get());
  SetDCBrushColor(memory.Get(), ToColorRef(control_.BackColour()));
  FillRect(memory.Get(), &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  form_.Kit().Pictures().Draw(memory.Get(), control_.GetPicture(), 0, 0);
  BitBlt(paint.Dc(), 0, 0, w, h, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace quellix::win32
