#include "app/view_services.hpp"

#include "app/start_with_windows.hpp"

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
  if (!window) return {};
  return {true, desktop.WindowText(window), desktop.IsShellWindow(window)};
}

bool ViewServices::StartsWithWindows() { return services_.startup && quellix::StartsWithWindows(*services_.startup); }

std::string ViewServices::ToggleStartWithWindows() {
  return services_.startup ? quellix::ToggleStartWithWindows(*services_.startup) : std::string();
}

}  // namespace quellix
