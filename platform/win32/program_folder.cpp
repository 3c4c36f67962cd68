#include "platform/win32/program_folder.hpp"

#include <windows.h>

#include <vector>

#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {

std::string ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n < buffer.size()) return WideToUtf8(std::wstring_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramFolder() {
  const std::string path = ProgramPath();
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ProgramFilePath(const char* name) { return ProgramFolder() + "\\" + name; }

}  // namespace quellix::win32
