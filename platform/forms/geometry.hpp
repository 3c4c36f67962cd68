#pragma once
#include <algorithm>
#include <cstdint>

namespace quellix {

// Positions and sizes in twips (1/1440 inch; 15 twips per pixel at 96 dpi).
struct TwipPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(TwipPoint, TwipPoint) = default;
};

struct TwipRect {
  int left = 0, top = 0, width = 0, height = 0;

  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Contains(TwipPoint p) const { return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom(); }
  bool Empty() const { return width <= 0 || height <= 0; }
  TwipRect Offset(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
  TwipRect Union(const TwipRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int l = std::min(left, o.left), t = std::min(top, o.top);
    return {l, t, std::max(Right(), o.Right()) - l, std::max(Bottom(), o.Bottom()) - t};
  }
  friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// A colour as the window system's &H00BBGGRR& value.
using Colour = std::uint32_t;
constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
constexpr unsigned RedOf(Colour c) { return c & 0xFF; }
constexpr unsigned GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr unsigned BlueOf(Colour c) { return (c >> 16) & 0xFF; }
// The system's window-text colour, whatever the user has set it to.
inline constexpr Colour kWindowTextColour = 0x80000008u;

// Twips to pixels and back at a given number of twips per pixel (15 at 96 dpi, 12 at 120,
// 10 at 144). Pixels are rounded down, so an edge always falls on the pixel that holds it.
constexpr int TwipsToPixels(int twips, int twipsPerPixel) {
  return twips >= 0 ? twips / twipsPerPixel : -((-twips + twipsPerPixel - 1) / twipsPerPixel);
}
constexpr int PixelsToTwips(int pixels, int twipsPerPixel) { return pixels * twipsPerPixel; }

// Twips per pixel for the screen's dots per inch.
constexpr int TwipsPerPixelFor(int dpi) { return dpi > 0 ? 1440 / dpi : 15; }

}  // namespace quellix
