#include "platform/win32/notify_icon.hpp"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/win32/win32_desktop.hpp"

namespace quellix::win32 {
namespace {

constexpr UINT kIconId = 1;
constexpr UINT kCallbackMessage = WM_MOUSEMOVE;

static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == 88, "the record is the shell's first version");

// The mouse message that an icon's callback carries, as the program names it.
std::optional<IconMouse> MouseOf(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE: return IconMouse::Move;
    case WM_LBUTTONDOWN: return IconMouse::LeftDown;
    case WM_LBUTTONUP: return IconMouse::LeftUp;
    case WM_LBUTTONDBLCLK: return IconMouse::LeftDoubleClick;
    case WM_RBUTTONDOWN: return IconMouse::RightDown;
    case WM_RBUTTONUP: return IconMouse::RightUp;
    case WM_RBUTTONDBLCLK: return IconMouse::RightDoubleClick;
    case WM_MBUTTONDOWN: return IconMouse::MiddleDown;
    case WM_MBUTTONUP: return IconMouse::MiddleUp;
    case WM_MBUTTONDBLCLK: return IconMouse::MiddleDoubleClick;
    default: return std::nullopt;
  }
}

}  // namespace

PlatformProblem Win32NotifyIcon::Notify(DWORD message) {
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = owner_;
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = icon_;
  // At most 63 bytes, so that the NUL fits; blanks after it to the end of the field.
  constexpr std::size_t kTipBytes = 64;
  const std::size_t n = std::min(tip_.size(), kTipBytes - 1);
  std::memset(data.szTip, ' ', kTipBytes);
  std::memcpy(data.szTip, tip_.data(), n);
  data.szTip[n] = '\0';
  if (Shell_NotifyIconA(message, &data)) return std::nullopt;
  return Traced(trace_, PlatformError{"Shell_NotifyIconA", GetLastError()}, "icona di notifica");
}

PlatformProblem Win32NotifyIcon::AddIcon(WindowHandle owner, std::string_view tip) {
  owner_ = ToHwnd(owner);
  tip_ = tip;
  // Even a refused add may have reached the shell (a busy one times out): the removal asks.
  asked_ = true;
  return Notify(NIM_ADD);
}

PlatformProblem Win32NotifyIcon::ModifyIcon(std::string_view tip) {
  tip_ = tip;
  return Notify(NIM_MODIFY);
}

void Win32NotifyIcon::RemoveIcon() {
  if (!asked_) return;
  asked_ = false;
  Notify(NIM_DELETE);
}

bool Win32NotifyIcon::Answer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The icon's callback: its id where a move has the keys, its mouse message where a move
  // has x, and 0 where y would be.
  if (!asked_ || hwnd != owner_ || msg != kCallbackMessage || wp != kIconId || HIWORD(lp) != 0) return false;
  const auto mouse = MouseOf(LOWORD(lp));
  if (!mouse) return false;
  // A copy: the handler may set another, or none.
  if (Callback<void(IconMouse)> handler = handler_) handler(*mouse);
  return true;
}

}  // namespace quellix::win32
