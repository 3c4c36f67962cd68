#pragma once
#include <string_view>

#include "base/callback.hpp"
#include "platform/platform_error.hpp"
#include "platform/window_handle.hpp"

namespace quellix {

// What the mouse did over the notification icon, as the shell tells it.
enum class IconMouse {
  Move,
  LeftDown,
  LeftUp,
  LeftDoubleClick,
  RightDown,
  RightUp,
  RightDoubleClick,
  MiddleDown,
  MiddleUp,
  MiddleDoubleClick,
};

// The program's one icon in the notification area, with the program's icon and a tooltip.
// The icon belongs to a window of the program (the shell removes it when that window goes);
// the mouse over it reaches the handler as IconMouse, whatever the shell's own form of it.
class NotifyIcon {
 public:
  virtual ~NotifyIcon() = default;
  // Asks the shell for the icon, owned by owner; the tip is in the system's ANSI code page,
  // at most 63 bytes of it shown. Asked again after a new taskbar appeared, it puts the
  // icon back. What failed when the shell refused it.
  virtual PlatformProblem AddIcon(WindowHandle owner, std::string_view tip) = 0;
  // A new tooltip for the icon that was added.
  virtual PlatformProblem ModifyIcon(std::string_view tip) = 0;
  // Takes the icon away; nothing when it was never asked for or is gone already.
  virtual void RemoveIcon() = 0;
  virtual void SetMouseHandler(Callback<void(IconMouse)> handler) = 0;
};

}  // namespace quellix
