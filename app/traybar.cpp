/*
 * Builds the shell's notification record byte by byte, keeps it, and hands the same bytes to the
 * host to add, re-add or delete the icon. TrayAdd comes first: until it has filled the record,
 * re-adding and deleting do nothing. Mouse message numbers are decoded separately, without
 * touching that state.
 */
#include "app/traybar.hpp"

#include <algorithm>

namespace quellix {
namespace {

void Put32(NotifyRecord& r, std::size_t offset, std::uint32_t v) {
  // Lowest byte first, whatever the machine's own byte order: 88 is stored as 58 00 00 00 in hex.
  for (int i = 0; i < 4; ++i) r[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

constexpr std::size_t kTipOffset = 24;
constexpr std::size_t kTipSize = 64;

}  // namespace

NotifyRecord BuildNotifyRecord(std::string_view tip, WindowHandle window, std::uintptr_t icon) {
  NotifyRecord r{};
  Put32(r, 0, static_cast<std::uint32_t>(kNotifyRecordSize));
  Put32(r, 4, static_cast<std::uint32_t>(window.value));
  Put32(r, 8, 1);    // uID
  Put32(r, 12, 7);   // NIF_MESSAGE | NIF_ICON | NIF_TIP
  Put32(r, 16, kTrayCallbackMessage);
  Put32(r, 20, static_cast<std::uint32_t>(icon));
  // At most 63 characters, so that the NUL fits; blanks after it to the end of the field.
  const std::size_t n = std::min(tip.size(), kTipSize - 1);
  std::fill(r.begin() + kTipOffset, r.end(), static_cast<std::uint8_t>(' '));
  std::copy(tip.begin(), tip.begin() + static_cast<std::ptrdiff_t>(n), r.begin() + kTipOffset);
  // n is at most 63, so the NUL lands at index 87 at the furthest, the record's last byte.
  r[kTipOffset + n] = 0;
  return r;
}

TrayAction DecodeTrayMessage(int mouseMessage) {
  switch (static_cast<TrayMouse>(mouseMessage)) {
    case TrayMouse::RightUp: return TrayAction::PopUpMenu;
    case TrayMouse::LeftUp: return TrayAction::Pass;
    case TrayMouse::LeftDoubleClick: return TrayAction::ShowPanel;
    default: return TrayAction::None;
  }
}

PlatformProblem Traybar::TrayAdd(std::string_view tip, WindowHandle window, std::uintptr_t icon) {
  record_ = BuildNotifyRecord(tip, window, icon);
  window_ = window;
  icon_ = icon;
  // Set before the shell answers, so that TrayReAdd can try again even after a refused add.
  filled_ = true;
  return host_.ShellNotifyIcon(NotifyIconMessage::Add, record_, window_, icon_);
}

PlatformProblem Traybar::TrayReAdd() {
  if (!filled_) return std::nullopt;  // nothing was ever asked for
  return host_.ShellNotifyIcon(NotifyIconMessage::Add, record_, window_, icon_);
}

void Traybar::TrayDelete() {
  if (filled_) host_.ShellNotifyIcon(NotifyIconMessage::Delete, record_, window_, icon_);
}

}  // namespace quellix
