#include "platform/win32/form_placement.hpp"

#include <algorithm>

#include "platform/forms/form.hpp"

namespace quellix::win32 {
namespace {

// A pop-up has no default place of its own: the forms cascade from the top left as
// overlapped windows would, starting again after this many.
constexpr int kCascadeLength = 8;

RECT WorkArea() {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

}  // namespace

SIZE FormWindowSize(const Form& form, DWORD style, DWORD exStyle, const TwipScale& scale) {
  RECT size{0, 0, scale.scale.Pixels(form.ClientSize().width), scale.scale.Pixels(form.ClientSize().height)};
  AdjustWindowRectEx(&size, style, FALSE, exStyle);
  return {size.right - size.left, size.bottom - size.top};
}

RECT InitialFormPlace(const Form& form, HWND owner, DWORD style, DWORD exStyle, const TwipScale& scale,
                      int cascadeStep) {
  const SIZE size = FormWindowSize(form, style, exStyle, scale);
  const int w = size.cx, h = size.cy;
  const RECT work = WorkArea();
  RECT around = work;
  switch (form.GetStartUpPosition()) {
    case StartUpPosition::OwnerCentre:
      if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
      break;
    case StartUpPosition::ScreenCentre:
      break;
    case StartUpPosition::SystemDefault: {
      const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
      const int k = cascadeStep % kCascadeLength;
      const int left = static_cast<int>(work.left) + step * k, top = static_cast<int>(work.top) + step * k;
      return {left, top, left + w, top + h};
    }
  }
  int left = static_cast<int>(around.left + around.right) / 2 - w / 2;
  int top = static_cast<int>(around.top + around.bottom) / 2 - h / 2;
  // Over an owner near the edge, the form stays on the screen.
  left = std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - w));
  top = std::max(static_cast<int>(work.top), std::min(top, static_cast<int>(work.bottom) - h));
  return {left, top, left + w, top + h};
}

}  // namespace quellix::win32
