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

// The dots per inch of a screen at 100 %, and of a window whose backend does not say.
inline constexpr int kStandardDpi = 96;

// A rectangle in pixels: left and top inside it, right and bottom just outside.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Twips and a window's pixels at the dots per inch of the monitor it is on (1440 twips an
// inch: 15 twips a pixel at 96 dpi, 12 at 120, 10 at 144, 7.5 at 192). Pixels are rounded
// down, so an edge always falls on the pixel that holds it; a pixel's twips are those of its
// first whole twip, so that they fall on that pixel again.
class PixelScale {
 public:
  constexpr explicit PixelScale(int dpi = kStandardDpi) : dpi_(dpi > 0 ? dpi : kStandardDpi) {}

  constexpr int Dpi() const { return dpi_; }
  int Pixels(int twips) const;
  // The pixel that holds the twip just before, plus one: every pixel the twips touch.
  int PixelsOutward(int twips) const;
  int Twips(int pixels) const;
  // The fewest twips that move an edge by one pixel.
  int OnePixel() const { return Twips(1); }

  PixelRect Pixels(const TwipRect& r) const;
  // Every pixel that the area touches, partly or wholly: what must be redrawn.
  PixelRect PixelsOutward(const TwipRect& r) const;
  TwipPoint Twips(int x, int y) const { return {Twips(x), Twips(y)}; }

  friend constexpr bool operator==(PixelScale, PixelScale) = default;

 private:
  int dpi_;
};

}  // namespace quellix
