// A hostile desktop for the end-to-end tests and the soak: many top-level windows of another
// process, Unicode and very long titles, windows that come and go in a loop, and windows
// whose thread stops answering.
//   hostile_windows.exe REPORT WINDOWSFILE   opens the windows that WINDOWSFILE lists
//   hostile_windows.exe release           lets every hung window of a running helper go on
// WINDOWSFILE holds one window a line, UTF-8, LF or CR LF:
//   <behaviour> <shown|hidden> <label> <title>
// The title is the rest of the line, of any length. Behaviours:
//   close   closes on WM_CLOSE, on a thread of its own (Wine takes seconds to destroy a
//           shown window, and one thread destroys its windows one after the other)
//   ignore  ignores WM_CLOSE; all of these share the main thread
//   hung    its thread pumps no message until "release"; then it counts the close
//           requests that waited in its queue and goes on as an ignoring window
//   churn   a thread makes the window, keeps it for about 20 ms, pumping, and destroys it
//           (at once on WM_CLOSE), again and again
// Report lines (UTF-8, CR LF, flushed as they happen):
//   ready                       every window exists
//   close-request <label>       a WM_CLOSE arrived
//   destroyed <label>           a window was destroyed
//   queued-close <label> <n>    a released hung window found n close requests waiting
//   churned <label> <n>         a churn thread has made n windows so far (every 100)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "helper_windows.hpp"

namespace {

constexpr wchar_t kClassName[] = L"QuellixHostileWindow";
constexpr wchar_t kReleaseEvent[] = L"QuellixHostileWindowsRelease";
constexpr DWORD kChurnLifetimeMs = 20;

HANDLE g_report = INVALID_HANDLE_VALUE;
CRITICAL_SECTION g_reportLock;
HANDLE g_release = nullptr;

void Report(const std::string& text) {
  const std::string line = text + "\r\n";
  EnterCriticalSection(&g_reportLock);
  DWORD wrote = 0;
  WriteFile(g_report, line.data(), static_cast<DWORD>(line.size()), &wrote, nullptr);
  FlushFileBuffers(g_report);
  LeaveCriticalSection(&g_reportLock);
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

struct WindowLine {
  std::string behaviour;
  bool shown = false;
  std::string label;
  std::wstring title;
  int index = 0;
  HANDLE created = nullptr;  // set once the window exists (threads of their own)
};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<WindowLine*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
      break;
    case WM_CLOSE:
      if (!self) return 0;
      Report("close-request " + self->label);
      if (self->behaviour == "close" || self->behaviour == "churn") DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      if (self && self->behaviour == "close") Report("destroyed " + self->label);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND Open(WindowLine* s) {
  const int place = s->index % 40;
  HWND hwnd = CreateWindowExW(0, kClassName, s->title.c_str(), WS_OVERLAPPEDWINDOW, 20 + 20 * place, 20 + 15 * place,
                              300, 100, nullptr, nullptr, GetModuleHandleW(nullptr), s);
  if (hwnd && s->shown) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  return hwnd;
}

void Pump() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

DWORD WINAPI CloseThread(LPVOID param) {
  auto* s = static_cast<WindowLine*>(param);
  const HWND hwnd = Open(s);
  SetEvent(s->created);
  if (!hwnd) return 1;
  Pump();
  return 0;
}

DWORD WINAPI HungThread(LPVOID param) {
  auto* s = static_cast<WindowLine*>(param);
  const HWND hwnd = Open(s);
  SetEvent(s->created);
  if (!hwnd) return 1;
  WaitForSingleObject(g_release, 600000);  // pumps nothing meanwhile
  int queued = 0;
  MSG msg;
  while (PeekMessageW(&msg, hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) ++queued;
  Report("queued-close " + s->label + " " + std::to_string(queued));
  s->behaviour = "ignore";
  Pump();
  return 0;
}

DWORD WINAPI ChurnThread(LPVOID param) {
  auto* s = static_cast<WindowLine*>(param);
  SetEvent(s->created);
  for (long made = 1;; ++made) {
    const HWND hwnd = Open(s);
    const DWORD end = GetTickCount() + kChurnLifetimeMs;
    MSG msg;
    while (hwnd && IsWindow(hwnd)) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      const DWORD now = GetTickCount();
      if (static_cast<LONG>(end - now) <= 0) break;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    }
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    if (made % 100 == 0) Report("churned " + s->label + " " + std::to_string(made));
  }
}

bool ReadWindowLines(const char* path, std::deque<WindowLine>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    const std::size_t c = b == std::string::npos ? b : line.find(' ', b + 1);
    if (c == std::string::npos) return false;
    WindowLine& s = lines.emplace_back();
    s.behaviour = line.substr(0, a);
    s.shown = line.compare(a + 1, b - a - 1, "shown") == 0;
    s.label = line.substr(b + 1, c - b - 1);
    s.title = Wide(line.substr(c + 1));
    s.index = static_cast<int>(lines.size());
  }
  return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const int argc = __argc;
  char** argv = __argv;
  if (argc == 2 && std::strcmp(argv[1], "release") == 0) {
    const HANDLE release = OpenEventW(EVENT_MODIFY_STATE, FALSE, kReleaseEvent);
    if (!release) return 1;
    SetEvent(release);
    CloseHandle(release);
    return 0;
  }
  if (argc != 3) return 2;
  InitializeCriticalSection(&g_reportLock);
  g_report = CreateFileA(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (g_report == INVALID_HANDLE_VALUE) return 3;
  g_release = CreateEventW(nullptr, TRUE, FALSE, kReleaseEvent);

  quellix::tools::RegisterPlainClass(instance, kClassName, WindowProc);

  std::deque<WindowLine> lines;  // stable addresses: the windows and threads point into it
  if (!ReadWindowLines(argv[2], lines)) return 2;
  std::vector<HANDLE> waits;
  for (WindowLine& s : lines) {
    LPTHREAD_START_ROUTINE routine = nullptr;
    if (s.behaviour == "close") routine = CloseThread;
    else if (s.behaviour == "hung") routine = HungThread;
    else if (s.behaviour == "churn") routine = ChurnThread;
    else if (s.behaviour != "ignore") return 2;
    if (!routine) {
      if (!Open(&s)) return 4;
      continue;
    }
    s.created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE thread = CreateThread(nullptr, 0, routine, &s, 0, nullptr);
    if (!thread) return 4;
    CloseHandle(thread);
    waits.push_back(s.created);
  }
  for (HANDLE created : waits) WaitForSingleObject(created, 30000);
  Report("ready");
  Pump();
  return 0;
}
