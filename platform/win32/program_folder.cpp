/*
 * Finds the executable's folder by cutting its full path at the last slash, and builds file paths
 * on that.
 */
#include "platform/win32/program_folder.hpp"

#include <windows.h>

#include <vector>

#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {

std::string ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A result as long as the buffer was cut short, so the buffer doubles, from 260 to 520 and so
    // on, until the path fits with its terminator.
    if (n < buffer.size()) {
      std::wstring path(buffer.data(), n);
      const auto slash = path.find_last_of(L"\\/");
      return WideToUtf8(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramFilePath(const char* name) { return ProgramFolder() + "\\" + name; }

}  // namespace quellix::win32
