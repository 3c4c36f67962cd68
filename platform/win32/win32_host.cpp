#include "platform/win32/win32_host.hpp"

#include <utility>

#include "platform/win32/program_folder.hpp"
#include "platform/win32/program_version.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace quellix::win32 {

Win32Host::Win32Host(Win32Toolkit& forms, FailureTrace& trace)
    : forms_(forms), timers_(forms.Instance(), trace), icon_(forms.ProgramIcon(), trace) {
  forms_.HearIcon(&icon_);
}

Win32Host::~Win32Host() { forms_.HearIcon(nullptr); }

bool Win32Host::PreviousInstance() {
  if (!instanceChecked_) {
    instanceChecked_ = true;
    // The mutex lives until the exit gives it up, so that a later start sees this one.
    instanceMutex_ = UniqueKernelObject(CreateMutexW(nullptr, FALSE, L"Local\\Quellix.Instance"));
    previousInstance_ = instanceMutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
  }
  return previousInstance_;
}

void Win32Host::ReleaseInstanceClaim() { instanceMutex_.Reset(); }

std::string Win32Host::ProgramFolder() { return win32::ProgramFolder(); }

std::string Win32Host::ProgramFilePath(std::string_view name) { return win32::ProgramFilePath(std::string(name).c_str()); }

Version Win32Host::ProgramVersion() { return ReadProgramVersion(); }

char Win32Host::DecimalSeparator() {
  // The separator is one character of up to three; the program's texts take one byte, so
  // only a separator in ASCII is used.
  wchar_t buffer[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 1 && buffer[0] > 0 && buffer[0] < 0x80)
    return static_cast<char>(buffer[0]);
  return '.';
}

int Win32Host::RunMessageLoop() { return forms_.RunMainLoop(); }

void Win32Host::EndProgram() { forms_.EndEventLoops(); }

void Win32Host::SetTaskbarCreatedHandler(Callback<void()> handler) { forms_.onTaskbarCreated = std::move(handler); }

void Win32Host::SetEndSessionHandler(Callback<void()> handler) { forms_.onSessionEnding = std::move(handler); }

}  // namespace quellix::win32
