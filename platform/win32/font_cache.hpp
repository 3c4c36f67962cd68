#pragma once
#include "platform/win32/windows_api.hpp"

#include <utility>
#include <vector>

#include "platform/forms/font.hpp"
#include "platform/win32/gdi_objects.hpp"

namespace quellix::win32 {

// One HFONT per distinct font, made on first use and kept: forms redraw often and use
// only a handful of fonts.
class FontCache {
 public:
  explicit FontCache(int dpiY) : dpiY_(dpiY) {}
  HFONT Get(const Font& font);

 private:
  int dpiY_;
  std::vector<std::pair<Font, UniqueFont>> fonts_;
};

}  // namespace quellix::win32
