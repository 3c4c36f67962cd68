#pragma once
#include "platform/win32/windows_api.hpp"

#include <array>

#include "platform/forms/picture.hpp"
#include "platform/win32/gdi_objects.hpp"

namespace quellix::win32 {

// The program's pictures, loaded from its bitmap resources on first use. Each picture is
// drawn for 100 %, and some also for 150 % and 200 %; at any scale the drawing for the
// largest scale that fits is taken, enlarged by a whole number of times where the scale is
// two or more times that (every pixel a square of pixels, never blurred). A picture whose
// resource is missing stays empty and is drawn as nothing.
class PictureCache {
 public:
  explicit PictureCache(HINSTANCE instance) : instance_(instance) {}
  // Draws the picture with its top-left corner at (x, y), at its size for a window at
  // that many dots per inch.
  void Draw(HDC dc, Picture picture, int x, int y, int dpi);

  // The scales, in percent, that pictures are drawn for, and the drawing and enlargement
  // taken at a scale: percent of the drawing (0: none) and the whole times it is enlarged.
  static constexpr std::array<int, 3> kDrawnFor = {100, 150, 200};
  struct Choice {
    int drawnFor = 0;
    int times = 1;
  };
  static Choice Choose(int dpi, const std::array<bool, 3>& drawn);

 private:
  static constexpr std::size_t kCount = static_cast<std::size_t>(Picture::WasteBin) + 1;
  HBITMAP Get(Picture picture, std::size_t drawing);

  HINSTANCE instance_;
  std::array<std::array<UniqueBitmap, 3>, kCount> bitmaps_;
  std::array<std::array<bool, 3>, kCount> tried_{};
};

}  // namespace quellix::win32
