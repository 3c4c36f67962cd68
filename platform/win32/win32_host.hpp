#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/failure_trace.hpp"
#include "platform/program_host.hpp"
#include "platform/win32/notify_icon.hpp"
#include "platform/win32/registry_settings.hpp"
#include "platform/win32/timer_window.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {

class Win32Toolkit;

// The program's host over kernel32, advapi32 and shell32: the registry settings, the
// single-instance mutex, the program's folder and version, the locale's decimal separator,
// the timers' hidden window, the notification icon; the message loop, the icon's callback
// and what the shell tells every program come through the forms toolkit, whose windows
// hear them. A timer that will not start and each refusal of the shell go to the trace.
class Win32Host final : public ProgramHost {
 public:
  Win32Host(Win32Toolkit& forms, FailureTrace& trace);
  ~Win32Host() override;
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
  TimerService& Timers() override { return timers_; }
  NotifyIcon& Icon() override { return icon_; }
  void SetTaskbarCreatedHandler(Callback<void()> handler) override;
  void SetEndSessionHandler(Callback<void()> handler) override;

 private:
  Win32Toolkit& forms_;
  RegistrySettings settings_;
  TimerWindow timers_;
  Win32NotifyIcon icon_;
  bool instanceChecked_ = false;
  bool previousInstance_ = false;
  UniqueKernelObject instanceMutex_;
};

}  // namespace quellix::win32
