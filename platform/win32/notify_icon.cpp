/*
 * Turns the fixed-layout record into the structure that Shell_NotifyIconA takes and passes the
 * message on. The pointer size picks the path at compile time: a plain copy, or field by field
 * with the handles taken from the parameters.
 */
#include "platform/win32/notify_icon.hpp"

#include <shellapi.h>

#include <cstring>

namespace quellix::win32 {
namespace {

// Where the fields lie in the 32-bit record.
constexpr std::size_t kIdAt = 8, kFlagsAt = 12, kCallbackAt = 16, kTipAt = 24, kTipBytes = 64;

UINT ReadUint(std::span<const std::uint8_t, 88> record, std::size_t at) {
  UINT value = 0;
  // Copied bytewise, since a byte span promises no alignment for a UINT.
  std::memcpy(&value, record.data() + at, sizeof value);
  return value;
}

}  // namespace

bool NotifyShell(int message, std::span<const std::uint8_t, 88> record, [[maybe_unused]] HWND window,
                 [[maybe_unused]] HICON icon) {
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  if constexpr (sizeof(void*) == 4) {
    static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == 88, "the record is the shell's first version");
    std::memcpy(&data, record.data(), record.size());
  } else {
    // This size tells the shell to read the first version's fields, whose tip holds 64 characters.
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = window;
    data.uID = ReadUint(record, kIdAt);
    data.uFlags = ReadUint(record, kFlagsAt);
    data.uCallbackMessage = ReadUint(record, kCallbackAt);
    data.hIcon = icon;
    std::memcpy(data.szTip, record.data() + kTipAt, kTipBytes);
    // A tip that fills its 64 bytes without a terminator loses its last character here.
    data.szTip[kTipBytes - 1] = '\0';
  }
  return Shell_NotifyIconA(static_cast<DWORD>(message), &data) != FALSE;
}

}  // namespace quellix::win32
