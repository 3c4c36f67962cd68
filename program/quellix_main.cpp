// Quellix.exe: the application and its control panel on the Win32 backend.
#include "platform/win32/windows_api.hpp"

#include "app/app_services.hpp"
#include "app/application.hpp"
#include "platform/win32/win32_ansi_text.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "platform/win32/win32_file_store.hpp"
#include "platform/win32/win32_host.hpp"
#include "platform/win32/win32_local_clock.hpp"
#include "platform/win32/win32_startup_value.hpp"
#include "platform/win32/win32_toolkit.hpp"
#include "platform/win32/win32_window_events.hpp"
#include "ui/frm_main.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    quellix::win32::Win32Toolkit toolkit;
    quellix::win32::Win32Host host(toolkit);
    quellix::win32::Win32Desktop desktop;
    quellix::win32::Win32AnsiText ansi;
    quellix::win32::Win32FileStore files;
    quellix::win32::Win32LocalClock clock;
    quellix::win32::Win32StartupValue startup;
    quellix::AppServices services{host, toolkit, desktop, ansi, files, clock};
    services.startup = &startup;
#ifndef QUELLIX_TIMER_ONLY
    quellix::win32::Win32WindowEvents windowEvents;
    services.windowEvents = &windowEvents;
#endif
    quellix::Application app(services);
    quellix::FrmMain panel(app, toolkit);
    // Another copy runs, or the panel has no window (the user has been told): the program
    // has ended here already.
    if (!panel.Start()) return 0;
    return host.RunMessageLoop();
  } catch (...) {
    // Nothing is left to save: the lists are written when they change, the settings by
    // the exit sequence, which an exception here could not reach.
    return 1;
  }
}
