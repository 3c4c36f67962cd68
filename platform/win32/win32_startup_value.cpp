#include "platform/win32/win32_startup_value.hpp"

#include "platform/win32/program_folder.hpp"
#include "platform/win32/registry_value.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Quellix";

PlatformError Failed(std::string_view call, LONG status) { return {call, static_cast<std::uint32_t>(status)}; }

}  // namespace

StartupValueRead Win32StartupValue::Read() {
  HKEY opened = nullptr;
  const LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &opened);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status != ERROR_SUCCESS) return {{}, Failed("RegOpenKeyExW", status)};
  const RegistryKey owner(opened);
  const RegistryText read = QueryTextValue(opened, kValueName);
  if (read.status == ERROR_FILE_NOT_FOUND) return {};
  if (read.status != ERROR_SUCCESS) return {{}, Failed("RegQueryValueExW", read.status)};
  // A value of another type, or one with variables to expand (the program and its installer
  // write neither), names no program that is this one.
  if (read.type != REG_SZ) return {};
  return {WideToUtf8(read.text), std::nullopt};
}

PlatformProblem Win32StartupValue::Write(const std::string& command) { return Change(&command); }

PlatformProblem Win32StartupValue::Remove() { return Change(nullptr); }

// Writes the value, or removes it (one that is not there is no failure).
PlatformProblem Win32StartupValue::Change(const std::string* command) {
  HKEY created = nullptr;
  LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                nullptr, &created, nullptr);
  if (status != ERROR_SUCCESS) return Failed("RegCreateKeyExW", status);
  const RegistryKey owner(created);
  if (command) {
    status = SetTextValue(created, kValueName, Utf8ToWide(*command));
    if (status != ERROR_SUCCESS) return Failed("RegSetValueExW", status);
  } else {
    status = RegDeleteValueW(created, kValueName);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return Failed("RegDeleteValueW", status);
  }
  return std::nullopt;
}

std::string Win32StartupValue::ExePath() { return ProgramPath(); }

}  // namespace quellix::win32
