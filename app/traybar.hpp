#pragma once
#include <string>
#include <string_view>

#include "platform/notify_icon.hpp"

namespace quellix {

// What the mouse over the notification icon asks for: a left click a pass, a double click
// the panel, a right click the tray menu; anything else nothing.
enum class TrayAction { None, PopUpMenu, Pass, ShowPanel };
TrayAction ActionOf(IconMouse mouse);

// The notification icon: added at start, added again whenever a new taskbar appears,
// removed at exit, with the same tooltip and owner throughout.
class Traybar {
 public:
  explicit Traybar(NotifyIcon& icon) : icon_(icon) {}

  // Asks the shell for the icon; what failed when the shell refused it.
  PlatformProblem TrayAdd(std::string_view tip, WindowHandle window);
  // Asks again as the first time (a new taskbar holds no icons).
  PlatformProblem TrayReAdd();
  void TrayDelete();
  // Who hears the mouse over the icon.
  void SetMouseHandler(Callback<void(IconMouse)> handler) { icon_.SetMouseHandler(std::move(handler)); }

 private:
  NotifyIcon& icon_;
  std::string tip_;
  WindowHandle window_;
  bool filled_ = false;
};

}  // namespace quellix
