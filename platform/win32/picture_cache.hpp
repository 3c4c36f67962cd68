#pragma once
#include "platform/win32/windows_api.hpp"

#include <array>

#include "platform/forms/picture.hpp"
#include "platform/win32/gdi_objects.hpp"

namespace quellix::win32 {

// The program's pictures, loaded from its bitmap resources on first use. Each picture is
// drawn for 100 % and for 150 %; at any scale the drawing for the largest scale that fits
// is taken, enlarged by a whole number of times where the scale is two or more times that
// (every pixel a square of pixels, never blurred): at 200 % the drawing for 100 % doubled.
// A picture whose resource is missing stays empty and is drawn as nothing.
class PictureCache {
 public:
  explicit PictureCache(HINSTANCE instance) : instance_(instance) {}
  // Draws the picture with its top-left corner at (x, y), at its size for a window at
  // that many dots per inch.
  void Draw(HDC dc, Picture picture, int x, int y, int dpi);

 private:
  static constexpr std::size_t kCount = static_cast<std::size_t>(Picture::WasteBin) + 1;
  HBITMAP Get(Picture picture, std::size_t drawing);

  HINSTANCE instance_;
  std::array<std::array<UniqueBitmap, 2>, kCount> bitmaps_;
  std::array<std::array<bool, 2>, kCount> tried_{};
};

}  // namespace quellix::win32
