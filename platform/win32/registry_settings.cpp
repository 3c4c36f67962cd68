#include "platform/win32/registry_settings.hpp"

#include "platform/win32/registry_value.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

std::wstring KeyPath(const std::string& section) { return L"Software\\Quellix\\" + Utf8ToWide(section); }

}  // namespace

std::string RegistrySettings::Get(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
    return defaultValue;
  const RegistryKey owner(opened);
  const RegistryText read = QueryTextValue(opened, Utf8ToWide(key).c_str());
  return read.IsText() ? WideToUtf8(read.text) : defaultValue;
}

bool RegistrySettings::Save(const std::string& section, const std::string& key, const std::string& value) {
  HKEY created = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS)
    return false;
  const RegistryKey owner(created);
  return SetTextValue(created, Utf8ToWide(key).c_str(), Utf8ToWide(value)) == ERROR_SUCCESS;
}

}  // namespace quellix::win32
