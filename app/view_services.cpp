/*
 * Turns the windows' requests into platform calls: two open something through the shell, and one
 * reads the window at the pointer's present place.
 */
#include "app/view_services.hpp"

namespace quellix {

void ViewServices::OpenManual(WindowHandle owner) {
  services_.desktop.ShellOpen(owner, services_.host.ProgramFilePath("ReadMe.txt"), services_.host.ProgramFolder(),
                              ShowMode::Normal);
}

void ViewServices::OpenAddress(WindowHandle owner, std::string_view address) {
  services_.desktop.ShellOpen(owner, address, "", ShowMode::Hidden);
}

PointedWindow ViewServices::WindowUnderPointer() {
  auto& desktop = services_.desktop;
  const WindowHandle window = desktop.WindowFromPoint(desktop.CursorPosition());
  // With no window at that point, found stays false.
  if (!window) return {};
  return {true, desktop.WindowText(window), desktop.IsShellWindow(window)};
}

}  // namespace quellix
