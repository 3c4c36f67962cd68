#pragma once
#include "platform/win32/windows_api.hpp"

#include <utility>
#include <vector>

#include "platform/forms/font.hpp"
#include "platform/win32/gdi_objects.hpp"

namespace quellix::win32 {

// One HFONT per distinct font and scale, made on first use and kept: forms redraw often
// and use only a handful of fonts, at the scales of the monitors their windows have been on.
class FontCache {
 public:
  // The font for a window at that many dots per inch.
  HFONT Get(const Font& font, int dpi);
  // The forms' default font, which the system's controls inside them and the tips take.
  HFONT Default(int dpi);

 private:
  struct Made {
    Font font;
    int dpi;
    UniqueFont handle;
  };
  std::vector<Made> fonts_;
};

}  // namespace quellix::win32
