// Quellix.exe: the application and its control panel on the Win32 backend.
#include "platform/win32/windows_api.hpp"

#include "app/app_services.hpp"
#include "app/application.hpp"
#include "app/command_line.hpp"
#include "app/trace_switch.hpp"
#include "engine/diagnostic_trace.hpp"
#include "platform/win32/backend_trace.hpp"
#include "platform/win32/win32_ansi_text.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "platform/win32/win32_file_store.hpp"
#include "platform/win32/win32_host.hpp"
#include "platform/win32/win32_local_clock.hpp"
#include "platform/win32/win32_startup_value.hpp"
#include "platform/win32/win32_system_text.hpp"
#include "platform/win32/win32_toolkit.hpp"
#include "platform/win32/win32_window_events.hpp"
#include "ui/frm_main.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  // The trace outlives everything else, so that an exception stopped here is written too.
  // It writes through files of its own, whose failures it never traces; each service made
  // after it writes its own failures to it.
  quellix::win32::Win32FileStore traceFiles;
  quellix::win32::Win32LocalClock clock;
  quellix::win32::Win32SystemText systemText;
  quellix::DiagnosticTrace trace(traceFiles, clock, systemText);
  int exitCode = 1;
  try {
    quellix::win32::Win32FileStore files(trace);
    quellix::win32::Win32Toolkit toolkit(trace);
    toolkit.AnswerControlPlaces(quellix::ProbesAsked(commandLine ? commandLine : ""));
    quellix::win32::Win32Host host(toolkit, trace);
    if (quellix::TraceAsked(commandLine ? commandLine : "", host.Settings()))
      trace.WriteTo(host.ProgramFilePath(quellix::kTraceFileName));
    quellix::win32::Win32Desktop desktop;
    quellix::win32::Win32AnsiText ansi;
    quellix::win32::Win32StartupValue startup;
    quellix::AppServices platform{host, host.Timers(), desktop, ansi, files, clock, systemText};
    platform.startup = &startup;
#ifndef QUELLIX_TIMER_ONLY
    quellix::win32::Win32WindowEvents windowEvents(trace);
    platform.windowEvents = &windowEvents;
#endif
    quellix::Application app(platform);
    quellix::FrmMain panel(app, toolkit);
    // Another copy runs, or the panel has no window (the user has been told): the program
    // has ended here already.
    exitCode = panel.Start() ? host.RunMessageLoop() : 0;
  } catch (...) {
    // Nothing is left to save: the lists are written when they change, the settings by
    // the exit sequence, which an exception here could not reach.
    quellix::win32::TraceStoppedException(trace, "WinMain");
  }
  return exitCode;
}
