#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/program_host.hpp"
#include "platform/win32/registry_settings.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {

class Win32Toolkit;

// The program's host over kernel32, advapi32 and shell32: the registry settings, the
// single-instance mutex, the program's folder and version, the locale's decimal separator,
// the notification icon; the message loop and what the shell tells every program come
// through the forms toolkit, whose windows hear them.
class Win32Host final : public ProgramHost {
 public:
  explicit Win32Host(Win32Toolkit& forms) : forms_(forms) {}
  Win32Host(const Win32Host&) = delete;
  Win32Host& operator=(const Win32Host&) = delete;

  SettingsStore& Settings() override { return settings_; }
  bool PreviousInstance() override;
  void ReleaseInstanceClaim() override;
  std::string ProgramFolder() override;
  std::string ProgramFilePath(std::string_view name) override;
  Version ProgramVersion() override;
  char DecimalSeparator() override;
  int RunMessageLoop() override;
  void EndProgram() override;
  std::uintptr_t ProgramIconHandle() override;
  PlatformProblem ShellNotifyIcon(NotifyIconMessage message, std::span<const std::uint8_t, 88> record,
                                  WindowHandle window, std::uintptr_t icon) override;
  void SetTaskbarCreatedHandler(Callback<void()> handler) override;
  void SetEndSessionHandler(Callback<void()> handler) override;

 private:
  Win32Toolkit& forms_;
  RegistrySettings settings_;
  bool instanceChecked_ = false;
  bool previousInstance_ = false;
  UniqueKernelObject instanceMutex_;
};

}  // namespace quellix::win32
