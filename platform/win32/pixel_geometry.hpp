#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/forms/geometry.hpp"

namespace quellix::win32 {

// Twips per pixel across and down, from the screen's dots per inch.
struct TwipScale {
  int x = 15;
  int y = 15;

  // The pixels that the area covers, each edge on the pixel that holds it: what is drawn.
  RECT Pixels(const TwipRect& r) const {
    return {TwipsToPixels(r.left, x), TwipsToPixels(r.top, y), TwipsToPixels(r.Right(), x),
            TwipsToPixels(r.Bottom(), y)};
  }
  // Every pixel that the area touches, partly or wholly: what must be redrawn.
  RECT PixelsOutward(const TwipRect& r) const {
    return {TwipsToPixels(r.left, x), TwipsToPixels(r.top, y), -TwipsToPixels(-r.Right(), x),
            -TwipsToPixels(-r.Bottom(), y)};
  }
  POINT Pixel(TwipPoint p) const { return {TwipsToPixels(p.x, x), TwipsToPixels(p.y, y)}; }
  TwipPoint Twips(int px, int py) const { return {PixelsToTwips(px, x), PixelsToTwips(py, y)}; }
};

// A colour as GDI takes it: the high bit marks one of the system's colours, by its index
// in the low byte; otherwise the low three bytes are blue, green and red.
inline COLORREF ToColorRef(Colour c) {
  constexpr Colour kSystemColour = 0x80000000u, kSystemIndex = 0xFFu, kBgr = 0xFFFFFFu;
  if (c & kSystemColour) return GetSysColor(static_cast<int>(c & kSystemIndex));
  return static_cast<COLORREF>(c & kBgr);
}

}  // namespace quellix::win32
