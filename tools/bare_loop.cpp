// The floor for the cost of automatic mode: a program that only enumerates the top-level
// windows and reads their titles, at a given interval, and does nothing else.
//   bare_loop.exe INTERVAL_MS
#include <windows.h>

#include <cstdlib>

namespace {

BOOL CALLBACK ReadTitle(HWND hwnd, LPARAM) {
  char title[256];
  GetWindowTextA(hwnd, title, sizeof title);
  return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const UINT interval = __argc > 1 ? static_cast<UINT>(std::atoi(__argv[1])) : 500;
  SetTimer(nullptr, 0, interval, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    if (msg.message == WM_TIMER) EnumWindows(ReadTitle, 0);
  return 0;
}
