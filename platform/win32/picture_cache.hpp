#pragma once
#include "platform/win32/windows_api.hpp"

#include <array>

#include "platform/forms/picture.hpp"
#include "platform/win32/gdi_objects.hpp"

namespace quellix::win32 {

// The program's pictures, loaded from its bitmap resources on first use. A picture whose
// resource is missing stays empty and is drawn as nothing.
class PictureCache {
 public:
  explicit PictureCache(HINSTANCE instance) : instance_(instance) {}
  HBITMAP Get(Picture picture);
  // Draws the picture with its top-left corner at (x, y), at its own size.
  void Draw(HDC dc, Picture picture, int x, int y);

 private:
  static constexpr std::size_t kCount = static_cast<std::size_t>(Picture::WasteBin) + 1;
  HINSTANCE instance_;
  std::array<UniqueBitmap, kCount> bitmaps_;
  std::array<bool, kCount> tried_{};
};

}  // namespace quellix::win32
