/*
 * Reads and writes text settings in the current user's part of the registry, turning the program's
 * UTF-8 into the registry's UTF-16 and back. Get opens the section's key, asks for the value's
 * size and then reads it; whatever fails on the way gives the caller's default. Save makes the key
 * when it is not there yet and reports failure as false. Each call opens its own key, and the
 * RegistryKey owner closes it on every return.
 */
#include "platform/win32/registry_settings.hpp"

#include <vector>

#include "platform/win32/text_encoding.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {
namespace {

using RegistryKey = UniqueHandle<ClosedBy<HKEY, RegCloseKey>>;

std::wstring KeyPath(const std::string& section) { return L"Software\\Quellix\\" + Utf8ToWide(section); }

}  // namespace

std::string RegistrySettings::Get(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) {
  HKEY opened = nullptr;
  // Reading opens the key but does not create it, so a section that was never saved simply gives
  // the default.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
    return defaultValue;
  const RegistryKey owner(opened);
  const std::wstring name = Utf8ToWide(key);
  // The value may change between the two calls; then the size is asked again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(opened, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return defaultValue;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return defaultValue;
    // One unit more than the size asks for, so an odd byte count still fits: 5 bytes give 5 / 2 +
    // 1 = 3 units, which is 6 bytes.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    const LONG status =
        RegQueryValueExW(opened, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &got);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return defaultValue;
    std::wstring value(buffer.data(), got / sizeof(wchar_t));
    // The stored terminator, if any, is not part of the text.
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return WideToUtf8(value);
  }
  return defaultValue;
}

bool RegistrySettings::Save(const std::string& section, const std::string& key, const std::string& value) {
  HKEY created = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS)
    return false;
  const RegistryKey owner(created);
  const std::wstring text = Utf8ToWide(value);
  // The registry counts bytes and wants the terminator included: "abc" is (3 + 1) * 2 = 8.
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(created, Utf8ToWide(key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        bytes) == ERROR_SUCCESS;
}

}  // namespace quellix::win32
