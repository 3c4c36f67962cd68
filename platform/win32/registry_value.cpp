#include "platform/win32/registry_value.hpp"

#include <vector>

namespace quellix::win32 {

RegistryText QueryTextValue(HKEY key, const wchar_t* name) {
  RegistryText read;
  // The value may change between the two calls; then the size is asked again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD bytes = 0;
    read.status = RegQueryValueExW(key, name, nullptr, &read.type, nullptr, &bytes);
    if (read.status != ERROR_SUCCESS || (read.type != REG_SZ && read.type != REG_EXPAND_SZ)) return read;
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    read.status = RegQueryValueExW(key, name, nullptr, &read.type, reinterpret_cast<BYTE*>(buffer.data()), &got);
    if (read.status == ERROR_MORE_DATA) continue;
    if (read.status != ERROR_SUCCESS) return read;
    read.text.assign(buffer.data(), got / sizeof(wchar_t));
    // The stored terminator, if any, is not part of the text.
    while (!read.text.empty() && read.text.back() == L'\0') read.text.pop_back();
    return read;
  }
  return read;
}

LONG SetTextValue(HKEY key, const wchar_t* name, const std::wstring& text) {
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

}  // namespace quellix::win32
