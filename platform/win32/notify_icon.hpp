#pragma once
#include "platform/win32/windows_api.hpp"

#include <cstdint>
#include <span>

namespace quellix::win32 {

// Hands the program's 88-byte ANSI notification record to the shell (message: NIM_ADD,
// NIM_MODIFY or NIM_DELETE). On 32-bit Windows the record is the shell's own structure
// byte for byte; a 64-bit build copies its fields into the wider structure, with the
// window and icon at full width. False when the shell refused it.
bool NotifyShell(int message, std::span<const std::uint8_t, 88> record, HWND window, HICON icon);

}  // namespace quellix::win32
