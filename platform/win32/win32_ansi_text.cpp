#include "platform/win32/win32_ansi_text.hpp"

#include <windows.h>

namespace quellix::win32 {

std::string Win32AnsiText::Lower(std::string_view text) const {
  std::string out(text);
  if (!out.empty()) CharLowerBuffA(out.data(), static_cast<DWORD>(out.size()));
  return out;
}

}  // namespace quellix::win32
