// The controls inside other programs' windows, read without waiting on a hung one, and the
// requests that answer such a window: a button's press, the system menu's Close, the
// minimise and a dialog's Cancel, all posted, as the close request is.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/win32_desktop.hpp"

namespace quellix::win32 {
namespace {

constexpr char kDialogClass[] = "#32770";
// A control's text beyond the first buffer is asked for at its length, up to this many
// characters: a licence in a read-only edit box fits.
constexpr std::size_t kLongestControlText = std::size_t{1} << 16;
// How long WindowAnswers waits for the window's thread: a thread that handles its messages
// answers a null message at once, also under Wine.
constexpr UINT kAnswerWaitMs = 20;
// SMTO_ABORTIFHUNG: no wait at all for a thread the system already holds hung. SMTO_BLOCK:
// nothing else of this thread runs meanwhile, so no other message can reach it mid-read.
constexpr UINT kTimedSend = SMTO_ABORTIFHUNG | SMTO_BLOCK;

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
  try {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
  } catch (...) {  // no exception may unwind through the system's own frames
    return FALSE;
  }
}

// Every descendant, each followed by its own, as the system enumerates them.
std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Shown inside window: the control and each parent of it up to window has the visible style.
// The window itself does not count, so a window judged before it is shown has shown controls.
bool ShownInside(HWND control, HWND window) {
  for (HWND c = control; c && c != window; c = GetAncestor(c, GA_PARENT))
    if (!(GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE)) return false;
  return true;
}

std::string ClassName(HWND hwnd) {
  char name[256];
  const int n = GetClassNameA(hwnd, name, sizeof name);
  return std::string(name, static_cast<std::size_t>(n > 0 ? n : 0));
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  return text.size() >= n && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data(), static_cast<int>(n),
                                            prefix, static_cast<int>(n)) == CSTR_EQUAL;
}

// The system's edit box and the rich edit boxes, whose read-only style is the same bit.
bool IsEditClass(const std::string& name) {
  return (name.size() == 4 && StartsWithNoCase(name, "Edit")) || StartsWithNoCase(name, "RichEdit");
}

using Clock = std::chrono::steady_clock;

// The milliseconds left until end, 0 when none.
UINT MsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<UINT>(left) : 0;
}

enum class TextRead { Read, Silent, Gone };

// A control's text by WM_GETTEXT, all of its asks done by end.
TextRead ReadControlText(HWND control, Clock::time_point end, std::string& text) {
  const auto failed = [&] { return IsWindow(control) ? TextRead::Silent : TextRead::Gone; };
  // Nearly every control's text fits the first buffer, which needs no allocation.
  char first[1024];
  first[0] = '\0';
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(control, WM_GETTEXT, sizeof first, reinterpret_cast<LPARAM>(first), kTimedSend,
                           MsLeft(end), &copied))
    return failed();
  if (copied < sizeof first - 1) {
    text.assign(first, strnlen(first, copied));
    return TextRead::Read;
  }
  DWORD_PTR length = 0;
  // A long text: its length, then the whole of it, in what is left of the control's time.
  if (!SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, kTimedSend, MsLeft(end), &length)) return failed();
  std::vector<char> longer(std::min<std::size_t>(length, kLongestControlText) + 1, '\0');
  if (!SendMessageTimeoutA(control, WM_GETTEXT, longer.size(), reinterpret_cast<LPARAM>(longer.data()), kTimedSend,
                           MsLeft(end), &copied))
    return failed();
  text.assign(longer.data(), strnlen(longer.data(), std::min<std::size_t>(copied, longer.size() - 1)));
  return TextRead::Read;
}

DWORD ProcessOf(HWND hwnd) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process;
}

CloseOutcome PostSystemCommand(HWND hwnd, WPARAM command) {
  return OutcomeOfPost(hwnd, PostMessageA(hwnd, WM_SYSCOMMAND, command, 0));
}

}  // namespace

ChildControls Win32Desktop::ReadChildControls(WindowHandle window) {
  ChildControls read;
  const HWND hwnd = ToHwnd(window);
  if (!IsWindow(hwnd)) return read;
  if (IsHungAppWindow(hwnd)) {
    read.timedOut = true;
    return read;
  }
  const DWORD windowThread = GetWindowThreadProcessId(hwnd, nullptr);
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kChildReadLimitMs);
  for (const HWND child : Descendants(hwnd)) {
    const Clock::time_point now = Clock::now();
    if (now >= end) {
      read.timedOut = true;
      break;
    }
    ChildControl control;
    const TextRead text =
        ReadControlText(child, std::min(end, now + std::chrono::milliseconds(kChildTextLimitMs)), control.text);
    if (text == TextRead::Gone) continue;
    if (text == TextRead::Silent) {
      // The window's own thread did not answer: it is hung or busy, and so is every other
      // control of it. A control of a thread of its own is only left out.
      if (GetWindowThreadProcessId(child, nullptr) == windowThread) {
        read.timedOut = true;
        break;
      }
      ++read.skipped;
      continue;
    }
    control.handle = FromHwnd(child);
    control.className = ClassName(child);
    control.commandId = GetDlgCtrlID(child);
    control.enabled = IsWindowEnabled(child) != FALSE;
    control.visible = ShownInside(child, hwnd);
    control.readOnly = IsEditClass(control.className) && (GetWindowLongPtrA(child, GWL_STYLE) & ES_READONLY) != 0;
    read.controls.push_back(std::move(control));
  }
  return read;
}

ControlState Win32Desktop::FindChildControl(WindowHandle window, int commandId) {
  const HWND hwnd = ToHwnd(window);
  // A direct child first, as a dialog's buttons are, without listing the others.
  HWND found = GetDlgItem(hwnd, commandId);
  if (!found) {
    const std::vector<HWND> all = Descendants(hwnd);
    const auto it = std::find_if(all.begin(), all.end(), [&](HWND c) { return GetDlgCtrlID(c) == commandId; });
    if (it != all.end()) found = *it;
  }
  if (!found) return {};
  return {FromHwnd(found), IsWindowEnabled(found) != FALSE, ShownInside(found, hwnd)};
}

CloseOutcome Win32Desktop::PostButtonPress(WindowHandle window, WindowHandle button) {
  const HWND hwnd = ToHwnd(window);
  const HWND pressed = ToHwnd(button);
  if (!IsWindow(hwnd) || !IsWindow(pressed)) return {CloseOutcome::Kind::Gone, ERROR_INVALID_WINDOW_HANDLE};
  // A handle found a moment ago may name another window now: only a control of the judged
  // window, of its process, that a click could press is pressed.
  if (!IsChild(hwnd, pressed) || ProcessOf(pressed) != ProcessOf(hwnd) || !IsWindowEnabled(pressed) ||
      !ShownInside(pressed, hwnd))
    return {CloseOutcome::Kind::Gone, 0};
  // What the button itself tells its parent when it is clicked.
  const HWND parent = GetAncestor(pressed, GA_PARENT);
  const WPARAM clicked = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(pressed)), BN_CLICKED);
  return OutcomeOfPost(parent, PostMessageA(parent, WM_COMMAND, clicked, reinterpret_cast<LPARAM>(pressed)));
}

CloseOutcome Win32Desktop::PostSystemClose(WindowHandle window) { return PostSystemCommand(ToHwnd(window), SC_CLOSE); }

CloseOutcome Win32Desktop::PostMinimize(WindowHandle window) { return PostSystemCommand(ToHwnd(window), SC_MINIMIZE); }

CloseOutcome Win32Desktop::PostCancel(WindowHandle window) {
  // As the dialog manager sends it for the Esc key: the Cancel button's handle, if it has one.
  const HWND hwnd = ToHwnd(window);
  const WPARAM cancel = MAKEWPARAM(IDCANCEL, BN_CLICKED);
  return OutcomeOfPost(hwnd, PostMessageA(hwnd, WM_COMMAND, cancel, reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL))));
}

bool Win32Desktop::WindowAnswers(WindowHandle window) {
  const HWND hwnd = ToHwnd(window);
  if (!IsWindow(hwnd) || IsHungAppWindow(hwnd)) return false;
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, kTimedSend, kAnswerWaitMs, &ignored) != 0;
}

bool Win32Desktop::IsDialog(WindowHandle window) { return ClassName(ToHwnd(window)) == kDialogClass; }

}  // namespace quellix::win32
