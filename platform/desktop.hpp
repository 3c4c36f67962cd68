#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/callback.hpp"
#include "platform/window_handle.hpp"

namespace quellix {

// How a program that the shell starts shows its window.
enum class ShowMode { Hidden, Normal };

// What became of a close request.
struct CloseOutcome {
  enum class Kind {
    Posted,   // queued for the window: what its program does with it is its own affair
    Refused,  // the system would not post it (access denied: a program with higher rights)
    Gone,     // the window no longer existed
  };
  Kind kind = Kind::Posted;
  int systemCode = 0;  // the platform's error number for Refused and Gone, 0 when it gave none
  friend bool operator==(const CloseOutcome&, const CloseOutcome&) = default;
};

// Keeps a process open while it lives. The system gives an open process's id to no other
// process, even after the process has ended, so while a hold lives the id names that one
// process.
class ProcessHold {
 public:
  virtual ~ProcessHold() = default;
};

// A process's program as read from the process itself.
struct ProcessProgram {
  std::string fileName;               // without its folder ("Annunci2.EXE"), in UTF-8
  std::unique_ptr<ProcessHold> hold;  // never null
};

// The desktop as the program sees it: other programs' top-level windows, the pointer
// and the shell. Texts are in the system's ANSI code page, as the windows hold them.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Calls visit once for every top-level window, hidden ones too, in the platform's order,
  // before it returns.
  virtual void EnumerateTopLevelWindows(FunctionRef<void(WindowHandle)> visit) = 0;

  // The whole text of a window, up to its terminating NUL. Never waits for the window's
  // own program, so a hung window cannot stall a pass.
  virtual std::string WindowText(WindowHandle window) = 0;
  // The same text into a string that the caller keeps, so that a pass reading the same
  // windows again reuses its room instead of asking for more.
  virtual void ReadWindowText(WindowHandle window, std::string& text) { text = WindowText(window); }

  // Whether the window still exists: a handle of a window that is gone names nothing.
  virtual bool WindowExists(WindowHandle window) = 0;

  // Whether the window is shown; a hidden top-level window is its program's machinery.
  virtual bool IsWindowVisible(WindowHandle window) = 0;

  // Queues a close request and returns at once, saying whether it was posted.
  virtual CloseOutcome PostCloseRequest(WindowHandle window) = 0;

  // The id of the process that made the window; 0 when the window is gone. Cheap: no
  // process is opened. Once that process has ended and no one holds it, the system may give
  // the id to a new process.
  virtual std::uint32_t WindowProcessId(WindowHandle window) = 0;

  // Opens the process with the least right that names its program, which the system grants
  // for nearly every process, also of other users and of higher rights, and reads its
  // program's file name. Nothing when the process is gone or refuses, or its name cannot be
  // read.
  virtual std::optional<ProcessProgram> ReadProcessProgram(std::uint32_t processId) = 0;

  // The first child window of parent whose class is className (compared without regard to
  // case, as the system compares class names); null when it has none.
  virtual WindowHandle ChildWindowOfClass(WindowHandle parent, std::string_view className) = 0;

  // Any window that belongs to this process: the program's own windows and dialogs.
  virtual bool IsOwnWindow(WindowHandle window) = 0;

  // The shell's desktop and taskbar, which answer a close request with the shut-down dialog.
  virtual bool IsShellWindow(WindowHandle window) = 0;

  // The window under a screen point, possibly a child control; null where there is none.
  virtual WindowHandle WindowFromPoint(PixelPoint point) = 0;

  virtual PixelPoint CursorPosition() = 0;

  // Changes only the always-on-top state of the window.
  virtual void SetTopMost(WindowHandle window, bool topMost) = 0;

  // Lets the user move the window by its caption until the button is released.
  virtual void BeginSystemMove(WindowHandle window) = 0;

  // Hands a file (by full path) or an address to its associated program, which opens its
  // window as show says. False when the shell refused it.
  virtual bool ShellOpen(WindowHandle owner, std::string_view target, std::string_view folder, ShowMode show) = 0;
};

}  // namespace quellix
