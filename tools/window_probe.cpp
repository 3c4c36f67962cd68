// Reports top-level windows as the end-to-end tests need to see them.
//   window_probe.exe list              every top-level window of every process
//   window_probe.exe taskbar-created   broadcasts the shell's "TaskbarCreated" message
//   window_probe.exe tray-delete HWND  removes the notification icon 1 of that window
//   window_probe.exe at X Y            the window under a screen point, and its text
//   window_probe.exe close HWND        a close request from another program (WM_CLOSE)
//   window_probe.exe taskbar-close HWND  the taskbar's close command (WM_SYSCOMMAND SC_CLOSE)
//   window_probe.exe end-session HWND  the end of the session, as at logoff
//   window_probe.exe texts TITLE      the texts inside each shown dialog (a message box)
//                                     titled TITLE, UTF-8: "<hwnd> <text>" per control
//   window_probe.exe control FORM CONTROL [INDEX]  where a control of a Quellix form lies, by
//                                     the names of its layout table, as the form itself answers
//                                     (control_place_protocol.hpp): "<x> <y> <width> <height>
//                                     <shown 0|1>" in screen pixels; exit 1 when no form answers
//                                     (Quellix.exe answers only when started with "/probes")
//   window_probe.exe content FORM CONTROL [INDEX]  what a list box, a combo box or a text box
//                                     of a Quellix form holds, as the form answers
//                                     (control_place_protocol.hpp), UTF-8: "selected[ I...]",
//                                     "text T" (combo and text boxes, a label's caption), then "item T" per item;
//                                     exit 1 when no form answers
//   window_probe.exe dropped          the combo box's drop-down list that is open, the one
//                                     shown window of the class "ComboLBox": "<x> <y> <width>
//                                     <height> <item height> <top item>", its client area in
//                                     screen pixels; exit 1 when none is open
//   window_probe.exe dpi-changed HWND DPI LEFT TOP RIGHT BOTTOM  the system's word that the
//                                     window is now at DPI (WM_DPICHANGED), with the suggested
//                                     window rectangle in screen pixels; exit 1 when not handled
//   window_probe.exe controls TITLE   the controls inside the top-level window titled TITLE as
//                                     Quellix reads them (Win32Desktop::ReadChildControls), UTF-8:
//                                     "<class> <id> <enabled 0|1> <visible 0|1> <read-only 0|1>
//                                     <text>" per control, then "read <timed out 0|1> <skipped>
//                                     <microseconds the reading took>"
//   window_probe.exe answer TITLE WAY [ID]  a request as Quellix posts it to that window: WAY is
//                                     press (the control ID), system-close, minimize or cancel;
//                                     prints "<posted|refused|gone> <system code>"; WAY state
//                                     prints "answers <0|1> dialog <0|1>"
// Exit 1 when no window has that title.
// "list" prints one line per window:
//   <hwnd> <pid> <visible 0|1> <topmost 0|1> <x> <y> <client width> <client height> <class>|<title>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/win32_desktop.hpp"
#include "tools/control_place_question.hpp"

namespace {

HWND HwndArgument(const char* text) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(text, nullptr, 10)));
}

BOOL CALLBACK PrintWindow(HWND hwnd, LPARAM) {
  char title[512] = "";
  char cls[128] = "";
  GetWindowTextA(hwnd, title, sizeof title);
  GetClassNameA(hwnd, cls, sizeof cls);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  const LONG_PTR ex = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
  std::printf("%llu %lu %d %d %ld %ld %ld %ld %s|%s\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)),
              static_cast<unsigned long>(pid), IsWindowVisible(hwnd) ? 1 : 0, (ex & WS_EX_TOPMOST) ? 1 : 0,
              static_cast<long>(window.left), static_cast<long>(window.top), static_cast<long>(client.right),
              static_cast<long>(client.bottom), cls, title);
  return TRUE;
}

std::string Utf8Text(HWND hwnd) {
  std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, wide.data(), static_cast<int>(wide.size()))));
  std::string utf8(wide.size() * 3, '\0');
  utf8.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                           utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

struct TextsQuery {
  std::string title;
  HWND dialog = nullptr;
};

BOOL CALLBACK PrintChildText(HWND child, LPARAM param) {
  const auto* query = reinterpret_cast<const TextsQuery*>(param);
  const std::string text = Utf8Text(child);
  if (!text.empty())
    std::printf("%llu %s\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(query->dialog)), text.c_str());
  return TRUE;
}

BOOL CALLBACK PrintDialogTexts(HWND hwnd, LPARAM param) {
  auto* query = reinterpret_cast<TextsQuery*>(param);
  char cls[64] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  if (IsWindowVisible(hwnd) && std::strcmp(cls, "#32770") == 0 && Utf8Text(hwnd) == query->title) {
    query->dialog = hwnd;
    EnumChildWindows(hwnd, PrintChildText, param);
  }
  return TRUE;
}

int ControlPlace(int argc, char** argv) {
  quellix::win32::ControlPlaceAnswer place{};
  if (!quellix::tools::AskControlPlace(argv[2], argv[3], argc >= 5 ? std::atoi(argv[4]) : -1, place)) return 1;
  std::printf("%ld %ld %ld %ld %ld\n", static_cast<long>(place.left), static_cast<long>(place.top),
              static_cast<long>(place.width), static_cast<long>(place.height), static_cast<long>(place.shown));
  return 0;
}

int ControlContent(int argc, char** argv) {
  std::string lines;
  if (!quellix::tools::AskControlContent(argv[2], argv[3], argc >= 5 ? std::atoi(argv[4]) : -1, lines)) return 1;
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  return 0;
}

BOOL CALLBACK FindDropped(HWND hwnd, LPARAM param) {
  char cls[64] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  if (!IsWindowVisible(hwnd) || std::strcmp(cls, "ComboLBox") != 0) return TRUE;
  *reinterpret_cast<HWND*>(param) = hwnd;
  return FALSE;
}

int PrintDropped() {
  HWND list = nullptr;
  EnumWindows(FindDropped, reinterpret_cast<LPARAM>(&list));
  if (!list) return 1;
  RECT client{};
  GetClientRect(list, &client);
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
  std::printf("%ld %ld %ld %ld %ld %ld\n", static_cast<long>(client.left), static_cast<long>(client.top),
              static_cast<long>(client.right - client.left), static_cast<long>(client.bottom - client.top),
              static_cast<long>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)),
              static_cast<long>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)));
  return 0;
}

std::string AnsiToUtf8(const std::string& ansi) {
  std::wstring wide(ansi.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), static_cast<int>(wide.size()))));
  std::string utf8(wide.size() * 3, '\0');
  utf8.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                           utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

// The title comes as the command line's ANSI text, as the window's own title is compared.
int PrintControls(const char* title) {
  const HWND hwnd = FindWindowA(nullptr, title);
  if (!hwnd) return 1;
  quellix::win32::Win32Desktop desktop;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const quellix::ChildControls read = desktop.ReadChildControls(quellix::win32::FromHwnd(hwnd));
  QueryPerformanceCounter(&end);
  for (const auto& c : read.controls)
    std::printf("%s %d %d %d %d %s\n", c.className.c_str(), c.commandId, c.enabled ? 1 : 0, c.visible ? 1 : 0,
                c.readOnly ? 1 : 0, AnsiToUtf8(c.text).c_str());
  std::printf("read %d %d %lld\n", read.timedOut ? 1 : 0, read.skipped,
              (end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart);
  return 0;
}

int Answer(int argc, char** argv) {
  const HWND hwnd = FindWindowA(nullptr, argv[2]);
  if (!hwnd) return 1;
  quellix::win32::Win32Desktop desktop;
  const quellix::WindowHandle window = quellix::win32::FromHwnd(hwnd);
  const std::string way = argv[3];
  if (way == "state") {
    std::printf("answers %d dialog %d\n", desktop.WindowAnswers(window) ? 1 : 0, desktop.IsDialog(window) ? 1 : 0);
    return 0;
  }
  quellix::CloseOutcome outcome;
  if (way == "press" && argc >= 5) {
    outcome = desktop.PostButtonPress(window, desktop.FindChildControl(window, std::atoi(argv[4])).handle);
  } else if (way == "system-close") {
    outcome = desktop.PostSystemClose(window);
  } else if (way == "minimize") {
    outcome = desktop.PostMinimize(window);
  } else if (way == "cancel") {
    outcome = desktop.PostCancel(window);
  } else {
    return 2;
  }
  using Kind = quellix::CloseOutcome::Kind;
  std::printf("%s %d\n", outcome.kind == Kind::Posted ? "posted" : outcome.kind == Kind::Refused ? "refused" : "gone",
              outcome.systemCode);
  return 0;
}

}  // namespace

// WM_DPICHANGED carries a pointer to the suggested rectangle, which the system makes in the
// window's own process. From another process the rectangle is written into the window's
// process, and the same bytes at the same address into this one, so that it is read right
// whether or not the system copies the message's data across.
int SendDpiChanged(HWND hwnd, int dpi, const RECT& suggested) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return 1;
  void* remote = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  SIZE_T written = 0;
  if (!remote || !WriteProcessMemory(process, remote, &suggested, sizeof suggested, &written)) {
    CloseHandle(process);
    return 1;
  }
  void* local = VirtualAlloc(remote, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (local == remote) std::memcpy(local, &suggested, sizeof suggested);
  DWORD_PTR result = 0;
  const LRESULT sent = SendMessageTimeoutW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                                           SMTO_ABORTIFHUNG, 10000, &result);
  if (local) VirtualFree(local, 0, MEM_RELEASE);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return sent && result == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "list") == 0) {
    EnumWindows(PrintWindow, 0);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "taskbar-created") == 0) {
    const UINT message = RegisterWindowMessageA("TaskbarCreated");
    DWORD_PTR result = 0;
    SendMessageTimeoutA(HWND_BROADCAST, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "tray-delete") == 0) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = HwndArgument(argv[2]);
    data.uID = 1;
    return Shell_NotifyIconA(NIM_DELETE, &data) ? 0 : 1;
  }
  if (argc >= 4 && std::strcmp(argv[1], "at") == 0) {
    const POINT p{std::atoi(argv[2]), std::atoi(argv[3])};
    const HWND hwnd = WindowFromPoint(p);
    char title[512] = "";
    GetWindowTextA(hwnd, title, sizeof title);
    POINT cursor{};
    GetCursorPos(&cursor);
    std::printf("%llu %s|cursor %ld %ld\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)), title,
                static_cast<long>(cursor.x), static_cast<long>(cursor.y));
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "texts") == 0) {
    TextsQuery query{argv[2]};
    EnumWindows(PrintDialogTexts, reinterpret_cast<LPARAM>(&query));
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "control") == 0) return ControlPlace(argc, argv);
  if (argc >= 4 && std::strcmp(argv[1], "content") == 0) return ControlContent(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "dropped") == 0) return PrintDropped();
  if (argc >= 3 && std::strcmp(argv[1], "controls") == 0) return PrintControls(argv[2]);
  if (argc >= 4 && std::strcmp(argv[1], "answer") == 0) return Answer(argc, argv);
  if (argc >= 8 && std::strcmp(argv[1], "dpi-changed") == 0) {
    const RECT suggested{std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
    return SendDpiChanged(HwndArgument(argv[2]), std::atoi(argv[3]), suggested);
  }
  if (argc >= 3 && std::strcmp(argv[1], "close") == 0) return PostMessageA(HwndArgument(argv[2]), WM_CLOSE, 0, 0) ? 0 : 1;
  if (argc >= 3 && std::strcmp(argv[1], "taskbar-close") == 0)
    return PostMessageA(HwndArgument(argv[2]), WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
  if (argc >= 3 && std::strcmp(argv[1], "end-session") == 0) {
    // As the system does at logoff: the question, then the answer to every window.
    const HWND hwnd = HwndArgument(argv[2]);
    DWORD_PTR agreed = 0;
    if (!SendMessageTimeoutA(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &agreed))
      return 1;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(hwnd, WM_ENDSESSION, agreed ? TRUE : FALSE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &ignored);
    return agreed ? 0 : 3;
  }
  std::fprintf(stderr,
               "usage: window_probe list | taskbar-created | tray-delete HWND | at X Y | close HWND |"
               " taskbar-close HWND | end-session HWND | texts TITLE | control FORM CONTROL [INDEX] |"
               " content FORM CONTROL [INDEX] | dropped |"
               " dpi-changed HWND DPI L T R B | controls TITLE | answer TITLE WAY [ID]\n");
  return 2;
}
