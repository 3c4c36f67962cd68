#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/forms/geometry.hpp"

namespace quellix::win32 {

// A form's scale as GDI and user32 take it: RECT and POINT in the window's pixels.
struct TwipScale {
  PixelScale scale;

  int Dpi() const { return scale.Dpi(); }
  // The pixels that the area covers, each edge on the pixel that holds it: what is drawn.
  RECT Pixels(const TwipRect& r) const { return ToRect(scale.Pixels(r)); }
  // Every pixel that the area touches, partly or wholly: what must be redrawn.
  RECT PixelsOutward(const TwipRect& r) const { return ToRect(scale.PixelsOutward(r)); }
  POINT Pixel(TwipPoint p) const { return {scale.Pixels(p.x), scale.Pixels(p.y)}; }
  TwipPoint Twips(int px, int py) const { return scale.Twips(px, py); }

  static RECT ToRect(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }
};

// A colour as GDI takes it: the high bit marks one of the system's colours, by its index
// in the low byte; otherwise the low three bytes are blue, green and red.
inline COLORREF ToColorRef(Colour c) {
  constexpr Colour kSystemColour = 0x80000000u, kSystemIndex = 0xFFu, kBgr = 0xFFFFFFu;
  if (c & kSystemColour) return GetSysColor(static_cast<int>(c & kSystemIndex));
  return static_cast<COLORREF>(c & kBgr);
}

}  // namespace quellix::win32
