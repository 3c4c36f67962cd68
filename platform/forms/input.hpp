#pragma once
#include "platform/forms/geometry.hpp"
#include "platform/window_handle.hpp"

namespace quellix {

// Mouse buttons and shift keys as bit sets.
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftState : int { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

struct MouseEvent {
  int button = 0;  // the button pressed or released; for a move, every button held down
  int shift = 0;
  TwipPoint at;    // relative to the control (or the form) that receives the event
  PixelPoint raw;  // the pixel position that the system gave, relative to the form
};

enum class Pointer { Default, Arrow, SizeAll, Hand };

}  // namespace quellix
