#include "platform/win32/win32_desktop.hpp"

#include <shellapi.h>

#include <exception>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/win32/text_encoding.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {
namespace {

struct EnumState {
  const FunctionRef<void(WindowHandle)>* visit;
  std::exception_ptr failure;
};

BOOL CALLBACK VisitWindow(HWND hwnd, LPARAM param) {
  auto* state = reinterpret_cast<EnumState*>(param);
  try {
    (*state->visit)(FromHwnd(hwnd));
    return TRUE;
  } catch (...) {
    // No exception may unwind through the system's own frames.
    state->failure = std::current_exception();
    return FALSE;
  }
}

// SC_MOVE with HTCAPTION in its low bits: the move that a press on a caption starts, which
// follows the pointer at once.
constexpr WPARAM kDragMove = SC_MOVE | HTCAPTION;
// The longest path the system names a file by, in characters.
constexpr std::size_t kLongestPath = 32768;

// An open process: while it is open, the system gives its id to no other process.
class OpenProcessHold final : public ProcessHold {
 public:
  explicit OpenProcessHold(UniqueKernelObject process) : process_(std::move(process)) {}

 private:
  UniqueKernelObject process_;
};

// ShellExecute's results up to this one are errors.
constexpr INT_PTR kLastShellExecuteError = 32;

// The taskbars, the desktop's background windows, and Wine's own notification area when no
// desktop's tray holds the icons: closing it would take the program's own icon with it.
// Reading another program's class costs a call to the window server, so it is read once.
bool HasShellClass(HWND hwnd) {
  char buffer[64];
  if (GetClassNameA(hwnd, buffer, sizeof buffer) <= 0) return false;
  for (const char* name :
       {"Shell_TrayWnd", "Shell_SecondaryTrayWnd", "Progman", "WorkerW", "__winex11_standalone_tray"})
    if (lstrcmpiA(buffer, name) == 0) return true;
  return false;
}

}  // namespace

void Win32Desktop::EnumerateTopLevelWindows(FunctionRef<void(WindowHandle)> visit) {
  EnumState state{&visit, nullptr};
  // The shell's window is asked once for the whole walk, not once for every window, and
  // only when a window is to be closed: a walk that closes nothing costs no call for it
  // (under Wine a call to the window server, as each title is).
  const std::optional<HWND> outer = enumShell_;
  enumShell_.reset();
  ++enumerating_;
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&state));
  --enumerating_;
  enumShell_ = outer;
  if (state.failure) std::rethrow_exception(state.failure);
}

std::string Win32Desktop::WindowText(WindowHandle window) {
  std::string text;
  ReadWindowText(window, text);
  return text;
}

void Win32Desktop::ReadWindowText(WindowHandle window, std::string& text) {
  // GetWindowTextLengthA sends WM_GETTEXTLENGTH, which waits on a hung window of another
  // process; GetWindowTextA reads such a window's text without asking it. So the text is
  // read into a growing buffer until it fits.
  const HWND hwnd = ToHwnd(window);
  // Nearly every title fits the first buffer, which needs no allocation.
  char first[256];
  first[0] = '\0';
  const int n = GetWindowTextA(hwnd, first, sizeof first);
  if (n < static_cast<int>(sizeof first) - 1) {
    text.assign(first, static_cast<std::size_t>(n > 0 ? n : 0));
    return;
  }
  std::vector<char> buffer(1024);
  for (;;) {
    buffer[0] = '\0';
    const int copied = GetWindowTextA(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    if (copied < static_cast<int>(buffer.size()) - 1 || buffer.size() >= (1u << 20)) {
      text.assign(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
      return;
    }
    buffer.resize(buffer.size() * 4);
  }
}

bool Win32Desktop::WindowExists(WindowHandle window) { return IsWindow(ToHwnd(window)) != 0; }

CloseOutcome Win32Desktop::PostCloseRequest(WindowHandle window) {
  const HWND hwnd = ToHwnd(window);
  return OutcomeOfPost(hwnd, PostMessageA(hwnd, WM_CLOSE, 0, 0));
}

CloseOutcome OutcomeOfPost(HWND target, BOOL posted) {
  if (posted) return {};
  const DWORD code = GetLastError();
  if (code == ERROR_INVALID_WINDOW_HANDLE || !IsWindow(target)) return {CloseOutcome::Kind::Gone, static_cast<int>(code)};
  return {CloseOutcome::Kind::Refused, static_cast<int>(code)};
}

bool Win32Desktop::IsWindowVisible(WindowHandle window) { return ::IsWindowVisible(ToHwnd(window)) != FALSE; }

std::uint32_t Win32Desktop::WindowProcessId(WindowHandle window) {
  DWORD processId = 0;
  if (!GetWindowThreadProcessId(ToHwnd(window), &processId)) return 0;
  return processId;
}

std::optional<ProcessProgram> Win32Desktop::ReadProcessProgram(std::uint32_t processId) {
  UniqueKernelObject process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return std::nullopt;
  // Nearly every path fits the first buffer; a longer one gets the longest that the system names.
  wchar_t first[MAX_PATH];
  std::vector<wchar_t> longer;
  wchar_t* path = first;
  DWORD length = static_cast<DWORD>(std::size(first));
  if (!QueryFullProcessImageNameW(process.Get(), 0, path, &length)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    longer.resize(kLongestPath);
    path = longer.data();
    length = static_cast<DWORD>(longer.size());
    if (!QueryFullProcessImageNameW(process.Get(), 0, path, &length)) return std::nullopt;
  }
  const std::wstring_view full(path, length);
  const auto slash = full.find_last_of(L"\\/");
  std::string name = WideToUtf8(slash == std::wstring_view::npos ? full : full.substr(slash + 1));
  if (name.empty()) return std::nullopt;
  return ProcessProgram{std::move(name), std::make_unique<OpenProcessHold>(std::move(process))};
}

WindowHandle Win32Desktop::ChildWindowOfClass(WindowHandle parent, std::string_view className) {
  // Only direct children: a Store app's window is the frame's own child.
  return FromHwnd(FindWindowExW(ToHwnd(parent), nullptr, Utf8ToWide(className).c_str(), nullptr));
}

bool Win32Desktop::IsOwnWindow(WindowHandle window) {
  DWORD process = 0;
  GetWindowThreadProcessId(ToHwnd(window), &process);
  return process == GetCurrentProcessId();
}

bool Win32Desktop::IsShellWindow(WindowHandle window) {
  const HWND hwnd = ToHwnd(window);
  if (enumerating_ > 0 && !enumShell_) enumShell_ = GetShellWindow();
  const HWND shell = enumerating_ > 0 ? *enumShell_ : GetShellWindow();
  return hwnd == GetDesktopWindow() || hwnd == shell || HasShellClass(hwnd);
}

WindowHandle Win32Desktop::WindowFromPoint(PixelPoint point) {
  return FromHwnd(::WindowFromPoint(POINT{point.x, point.y}));
}

WindowHandle Win32Desktop::TopLevelWindowOf(WindowHandle window) {
  return FromHwnd(GetAncestor(ToHwnd(window), GA_ROOT));
}

PixelPoint Win32Desktop::CursorPosition() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

void Win32Desktop::SetTopMost(WindowHandle window, bool topMost) {
  SetWindowPos(ToHwnd(window), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW);
}

void Win32Desktop::BeginSystemMove(WindowHandle window) {
  ReleaseCapture();
  SendMessageA(ToHwnd(window), WM_SYSCOMMAND, kDragMove, 0);
}

bool Win32Desktop::ShellOpen(WindowHandle owner, std::string_view target, std::string_view folder, ShowMode show) {
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(ToHwnd(owner), L"open", Utf8ToWide(target).c_str(), L"",
                                                              Utf8ToWide(folder).c_str(),
                                                              show == ShowMode::Normal ? SW_SHOWNORMAL : SW_HIDE));
  return result > kLastShellExecuteError;
}

}  // namespace quellix::win32
