// Runs find-and-close passes through the Win32 layer for the end-to-end tests.
//   pass_probe.exe LISTFILE PASSES OWNTITLE [LOGFILE]
// Opens a window of its own titled OWNTITLE, reads LISTFILE, then runs PASSES passes
// 300 ms apart and prints "pass <i> <elapsed_ms> <status>" for each, then "done".
// With LOGFILE the passes keep the record of their requests and write its log file there;
// a log that cannot be written prints "log-error <message>".
// A list-file error prints "error <message>" and ends with 2.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/close_log.hpp"
#include "engine/close_record.hpp"
#include "engine/list_store.hpp"
#include "engine/pass.hpp"
#include "engine/program_cache.hpp"
#include "engine/rule_set.hpp"
#include "platform/win32/win32_ansi_text.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "platform/win32/win32_file_store.hpp"
#include "platform/win32/win32_local_clock.hpp"
#include "platform/win32/win32_system_text.hpp"

namespace {

void PumpFor(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    const DWORD now = GetTickCount();
    if (static_cast<LONG>(end - now) <= 0) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: pass_probe LISTFILE PASSES OWNTITLE [LOGFILE]\n");
    return 1;
  }
  const int passes = std::atoi(argv[2]);
  HWND own = CreateWindowExA(0, "STATIC", argv[3], WS_OVERLAPPEDWINDOW, 600, 40, 300, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  ShowWindow(own, SW_SHOWNOACTIVATE);

  quellix::win32::Win32Desktop desktop;
  quellix::win32::Win32AnsiText ansi;
  quellix::win32::Win32FileStore files;
  quellix::ListStore lists(files, argv[1]);
  quellix::KillCount killCount = 0;
  quellix::win32::Win32LocalClock clock;
  quellix::CloseLog log(files, argc == 5 ? argv[4] : "", ansi);
  quellix::CloseRecorder recorder(clock, &log);
  quellix::win32::Win32SystemText systemText;
  recorder.onLogFailure = [&systemText](const quellix::CloseLogError& e) {
    std::printf("log-error %s\n", quellix::DescribeCloseLogError(e, systemText).c_str());
  };
  if (auto error = lists.ReadListFile()) {
    std::printf("error %s\n", quellix::DescribeRuleFileError(*error, ansi, systemText).c_str());
    return 2;
  }
  const quellix::ProgramRuleIndex noProgramRules;
  quellix::UncachedPrograms programs(desktop);
  const quellix::RuleSet rules(ansi, lists.Index(), noProgramRules, programs);
  quellix::TitleCollection titles;
  for (int i = 1; i <= passes; ++i) {
    PumpFor(300);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    quellix::PassContext context{desktop, rules, titles, killCount, argc == 5 ? &recorder : nullptr};
    quellix::RunPass(context);
    const std::string status = quellix::StatusText(killCount);
    QueryPerformanceCounter(&end);
    const long long elapsed = (end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
    std::printf("pass %d %lld %s\n", i, elapsed, status.c_str());
    std::fflush(stdout);
  }
  PumpFor(300);
  std::printf("done\n");
  std::fflush(stdout);
  DestroyWindow(own);
  return 0;
}
