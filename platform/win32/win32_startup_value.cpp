#include "platform/win32/win32_startup_value.hpp"

#include "platform/win32/program_folder.hpp"
#include "platform/win32/registry_value.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Quellix";

PlatformError Failed(std::string_view call, LONG status) { return {call, static_cast<std::uint32_t>(status)}; }

std::wstring Expanded(const std::wstring& text) {
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (needed == 0) return text;
  std::wstring out(needed, L'\0');
  const DWORD got = ExpandEnvironmentStringsW(text.c_str(), out.data(), needed);
  if (got == 0 || got > needed) return text;
  out.resize(got - 1);
  return out;
}

}  // namespace

StartupValueRead Win32StartupValue::Read() {
  HKEY opened = nullptr;
  const LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &opened);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status != ERROR_SUCCESS) return {std::nullopt, Failed("RegOpenKeyExW", status)};
  const RegistryKey owner(opened);
  const RegistryText read = QueryTextValue(opened, kValueName);
  if (read.status == ERROR_FILE_NOT_FOUND) return {};
  if (read.status != ERROR_SUCCESS) return {std::nullopt, Failed("RegQueryValueExW", read.status)};
  // A value of another type starts nothing that is this program.
  if (!read.IsText()) return {std::string(), std::nullopt};
  return {WideToUtf8(read.type == REG_EXPAND_SZ ? Expanded(read.text) : read.text), std::nullopt};
}

PlatformProblem Win32StartupValue::Write(const std::string& command) {
  HKEY created = nullptr;
  LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                nullptr, &created, nullptr);
  if (status != ERROR_SUCCESS) return Failed("RegCreateKeyExW", status);
  const RegistryKey owner(created);
  status = SetTextValue(created, kValueName, Utf8ToWide(command));
  if (status != ERROR_SUCCESS) return Failed("RegSetValueExW", status);
  return std::nullopt;
}

PlatformProblem Win32StartupValue::Remove() {
  HKEY opened = nullptr;
  LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &opened);
  if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
  if (status != ERROR_SUCCESS) return Failed("RegOpenKeyExW", status);
  const RegistryKey owner(opened);
  status = RegDeleteValueW(opened, kValueName);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return Failed("RegDeleteValueW", status);
  return std::nullopt;
}

std::string Win32StartupValue::ExePath() { return ProgramPath(); }

std::string Win32StartupValue::ErrorText(std::uint32_t code) {
  wchar_t buffer[512];
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                                 static_cast<DWORD>(std::size(buffer)), nullptr);
  std::wstring text(buffer, n);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  return WideToUtf8(text);
}

}  // namespace quellix::win32
