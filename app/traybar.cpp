/*
 * Remembers the tooltip and window of the last TrayAdd so that the icon can be put back unchanged,
 * and turns mouse events into actions.
 */
#include "app/traybar.hpp"

namespace quellix {

TrayAction ActionOf(IconMouse mouse) {
  switch (mouse) {
    case IconMouse::RightUp: return TrayAction::PopUpMenu;
    case IconMouse::LeftUp: return TrayAction::Pass;
    case IconMouse::LeftDoubleClick: return TrayAction::ShowPanel;
    default: return TrayAction::None;
  }
}

PlatformProblem Traybar::TrayAdd(std::string_view tip, WindowHandle window) {
  tip_ = tip;
  window_ = window;
  // Set before the shell answers, so an icon refused at first is still asked for again by
  // TrayReAdd.
  filled_ = true;
  return icon_.AddIcon(window_, tip_);
}

PlatformProblem Traybar::TrayReAdd() {
  if (!filled_) return std::nullopt;  // nothing was ever asked for
  return icon_.AddIcon(window_, tip_);
}

void Traybar::TrayDelete() {
  if (filled_) icon_.RemoveIcon();
}

}  // namespace quellix
