#include "platform/win32/win32_window_events.hpp"

#include <utility>

#include "platform/win32/backend_trace.hpp"
#include "platform/win32/win32_desktop.hpp"

namespace quellix::win32 {
namespace {

// The events carry no context, so the one listening instance is found here.
Win32WindowEvents* g_listening = nullptr;

WinEventHook Hook(DWORD first, DWORD last, WINEVENTPROC proc) {
  // SKIPOWNPROCESS is a request that some platforms ignore: the process is checked again.
  return WinEventHook(SetWinEventHook(first, last, nullptr, proc, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
}

}  // namespace

Win32WindowEvents::~Win32WindowEvents() { Stop(); }

PlatformProblem Win32WindowEvents::Start(Handler handler) {
  if (Listening()) return std::nullopt;
  if (g_listening)  // one listener a process
    return Traced(trace_, PlatformError{"SetWinEventHook", ERROR_ALREADY_EXISTS}, "eventi delle finestre");
  // CREATE to SHOW takes DESTROY along, which is dropped; the range stops short of the
  // frequent location changes.
  appeared_ = Hook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, &OnWinEvent);
  if (!appeared_) return Traced(trace_, PlatformError{"SetWinEventHook", GetLastError()}, "eventi delle finestre");
  renamed_ = Hook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, &OnWinEvent);
  // Without renames, a window that gets its title late waits for the next pass.
  if (!renamed_) trace_.CallFailed({"SetWinEventHook", GetLastError()}, "rinomine");
  handler_ = std::move(handler);
  g_listening = this;
  return std::nullopt;
}

void Win32WindowEvents::Stop() {
  appeared_.Reset();
  renamed_.Reset();
  handler_ = nullptr;
  if (g_listening == this) g_listening = nullptr;
}

void CALLBACK Win32WindowEvents::OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                                            DWORD) {
  if (!g_listening || !hwnd || object != OBJID_WINDOW || child != CHILDID_SELF) return;
  // Taken first: the handler may stop the events.
  FailureTrace& trace = g_listening->trace_;
  try {
    g_listening->Tell(event, hwnd);
  } catch (...) {
    // No exception may unwind through the system's own frames; the next pass sees the window.
    TraceStoppedException(trace, "evento di finestra", static_cast<long>(event));
  }
}

void Win32WindowEvents::Tell(DWORD event, HWND hwnd) {
  if (event != EVENT_OBJECT_CREATE && event != EVENT_OBJECT_SHOW && event != EVENT_OBJECT_NAMECHANGE) return;
  // The process first: the program's own windows are never looked at further.
  DWORD process = 0;
  if (!GetWindowThreadProcessId(hwnd, &process) || process == GetCurrentProcessId()) return;
  if (GetAncestor(hwnd, GA_PARENT) != GetDesktopWindow()) return;  // top-level windows only
  const bool renamed = event == EVENT_OBJECT_NAMECHANGE;
  if (renamed) renameSeen_ = true;
  // A copy: the handler may stop the events, which lets go of handler_.
  if (Handler handler = handler_) handler(FromHwnd(hwnd), renamed ? Change::Renamed : Change::Appeared);
}

}  // namespace quellix::win32
