#pragma once
#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"
#include "platform/file_store.hpp"
#include "platform/timer.hpp"
#include "platform/local_clock.hpp"
#include "platform/program_host.hpp"
#include "platform/startup_value.hpp"
#include "platform/system_text.hpp"
#include "platform/window_events.hpp"

namespace quellix {

// What the application stands on, from one backend: the program's host, the timers that
// the host hands out, the desktop, the code page, the files, the wall clock and the system's
// words for its errors. The windows take the forms toolkit beside it. Each service writes
// its own failures to the trace that the backend was given.
struct AppServices {
  ProgramHost& host;
  TimerService& timers;
  Desktop& desktop;
  const AnsiText& ansi;
  FileStore& files;
  LocalClock& clock;
  const SystemText& systemText;
  // Windows appearing and renamed; null where the platform has no such service.
  WindowEvents* windowEvents = nullptr;
  // The value that starts the program with Windows; null where there is none.
  StartupValue* startup = nullptr;
};

}  // namespace quellix
