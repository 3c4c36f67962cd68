#include "platform/win32/native_child.hpp"

#include "platform/forms/control.hpp"
#include "platform/win32/pixel_geometry.hpp"
#include "platform/win32/window_binding.hpp"
#include "platform/win32/win32_form.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace quellix::win32 {

void NativeChild::Sync() {
  const HWND hwnd = Hwnd();
  const RECT place = form_.Scale().Pixels(control_.FormBounds());
  if (!EqualRect(&place, &place_)) {
    place_ = place;
    PlaceWindow(place);
  }
  SyncContent();
  const bool shown = control_.Shown();
  const bool hasVisibleStyle = (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != hasVisibleStyle) ShowWindow(hwnd, shown ? SW_SHOWNA : SW_HIDE);
}

void NativeChild::PlaceWindow(const RECT& place) {
  SetWindowPos(Hwnd(), nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

SystemControlChild::SystemControlChild(Win32Form& form, Control& control, const wchar_t* windowClass, DWORD style,
                                       int id)
    : NativeChild(form, control),
      window_(CreateWindowExW(0, windowClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | style, 0, 0, 0, 0,
                              form.Hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), form.Kit().Instance(),
                              nullptr)) {
  if (!window_) {
    problem_ = WindowCreationError();
    return;
  }
  SetFont();
}

void SystemControlChild::SetFont() {
  SendMessageW(window_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(form_.Kit().Fonts().Default(form_.Dpi())),
               TRUE);
}

void SystemControlChild::SyncBackColour(Colour colour) {
  // colour_ starts at 0, itself a possible colour, so the brush is tested too: otherwise a first
  // call with 0 would make none.
  if (brush_ && colour == colour_) return;
  brush_.Reset(CreateSolidBrush(ToColorRef(colour)));
  colour_ = colour;
  InvalidateRect(window_.Get(), nullptr, TRUE);
}

// The brush stays owned by this object and is replaced at the next change of colour.
HBRUSH SystemControlChild::Colours(HDC dc) {
  if (!brush_) return nullptr;
  SetBkColor(dc, ToColorRef(colour_));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return brush_.Get();
}

}  // namespace quellix::win32
