// Opens real top-level windows of another process for the end-to-end tests and reports
// what each of them receives.
//   test_windows.exe REPORT behaviour:title ...
// behaviour: close (closes on WM_CLOSE), ignore (ignores it), hung (its thread stops
// pumping messages once the window exists), corewindow (no window of its own: a child of
// class "Windows.UI.Core.CoreWindow" in the top-level window titled so, of another process,
// as a Store app's window sits in its frame). Report lines, flushed as they happen:
//   ready                   every window exists
//   close-request <title>   a WM_CLOSE arrived
//   system-close <title>    the system menu's Close arrived at a window that ignores the close
//                           request, and was ignored too (it never turns into a WM_CLOSE)
//   destroyed <title>       a window was destroyed
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "helper_windows.hpp"

namespace {

HANDLE g_report = INVALID_HANDLE_VALUE;
CRITICAL_SECTION g_reportLock;

void Report(const char* what, const char* title) {
  std::string line = what;
  if (title) {
    line += ' ';
    line += title;
  }
  EnterCriticalSection(&g_reportLock);
  quellix::tools::WriteReportLine(g_report, std::move(line));
  LeaveCriticalSection(&g_reportLock);
}

struct TestWindow {
  std::string title;
  bool ignoresClose = false;
};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
      break;
    case WM_CLOSE:
      if (self) Report("close-request", self->title.c_str());
      if (self && self->ignoresClose) return 0;
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_CLOSE && self && self->ignoresClose) {
        Report("system-close", self->title.c_str());
        return 0;
      }
      break;
    case WM_DESTROY:
      if (self) Report("destroyed", self->title.c_str());
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND Open(TestWindow* w, int index) {
  HWND hwnd = CreateWindowExA(0, "QuellixTestWindow", w->title.c_str(), WS_OVERLAPPEDWINDOW, 40 + 30 * index,
                              40 + 30 * index, 320, 120, nullptr, nullptr, GetModuleHandleA(nullptr), w);
  if (hwnd) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  return hwnd;
}

// A child window in another process's window: the system lets a window have a parent of
// another process.
HWND OpenInside(const std::string& frameTitle) {
  HWND frame = nullptr;
  for (int tries = 0; tries < 100 && !frame; ++tries, Sleep(100)) frame = FindWindowA(nullptr, frameTitle.c_str());
  if (!frame) return nullptr;
  return CreateWindowExA(0, "Windows.UI.Core.CoreWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 40, frame, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

struct HungStart {
  TestWindow* window;
  int index;
  HANDLE created;
};

DWORD WINAPI HungThread(LPVOID param) {
  auto* start = static_cast<HungStart*>(param);
  Open(start->window, start->index);
  SetEvent(start->created);
  Sleep(INFINITE);  // never pumps a message again
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = __argc;
  char** argv = __argv;
  if (argc < 2) return 2;
  InitializeCriticalSection(&g_reportLock);
  g_report = quellix::tools::OpenReport(argv[1]);
  if (g_report == INVALID_HANDLE_VALUE) return 3;

  quellix::tools::RegisterPlainClass(instance, "QuellixTestWindow", WindowProc);
  quellix::tools::RegisterPlainClass(instance, "Windows.UI.Core.CoreWindow", DefWindowProcA);

  std::vector<TestWindow> windows(static_cast<std::size_t>(argc - 2));
  std::vector<HungStart> hung;
  hung.reserve(windows.size());
  for (int i = 2; i < argc; ++i) {
    const char* arg = argv[i];
    const char* colon = std::strchr(arg, ':');
    if (!colon) return 2;
    const std::string behaviour(arg, colon);
    TestWindow& w = windows[static_cast<std::size_t>(i - 2)];
    w.title = colon + 1;
    w.ignoresClose = behaviour == "ignore";
    if (behaviour == "hung") {
      hung.push_back({&w, i, CreateEventA(nullptr, TRUE, FALSE, nullptr)});
      CreateThread(nullptr, 0, HungThread, &hung.back(), 0, nullptr);
      WaitForSingleObject(hung.back().created, 10000);
    } else if (behaviour == "corewindow") {
      if (!OpenInside(w.title)) return 4;
    } else if (!Open(&w, i)) {
      return 4;
    }
  }
  Report("ready", nullptr);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
