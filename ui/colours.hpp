#pragma once
#include "platform/forms/geometry.hpp"

namespace quellix::colours {

inline constexpr Colour kBody = Rgb(255, 255, 192);         // light yellow
inline constexpr Colour kStrip = Rgb(255, 255, 128);        // yellow
inline constexpr Colour kLit = Rgb(255, 192, 128);          // light orange: a dragged strip, a lit button
inline constexpr Colour kStripBorder = Rgb(192, 0, 0);      // dark red
inline constexpr Colour kOrange = Rgb(255, 128, 0);         // the strip's lines, the panel's frame
inline constexpr Colour kRed = Rgb(255, 0, 0);              // the about window's frame and name
inline constexpr Colour kHoverTab = Rgb(255, 192, 192);     // an unselected tab under the mouse
inline constexpr Colour kVersionText = Rgb(128, 0, 0);
inline constexpr Colour kLinkText = Rgb(0, 0, 255);

}  // namespace quellix::colours
