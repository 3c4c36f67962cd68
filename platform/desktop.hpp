#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.hpp"
#include "platform/window_handle.hpp"

namespace quellix {

// How a program that the shell starts shows its window.
enum class ShowMode { Hidden, Normal };

// What became of a request posted to a window: a close request, the system menu's Close,
// the minimise, a button's press or the Cancel command.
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

// One control inside a window, as read from outside its program.
struct ChildControl {
  WindowHandle handle;
  std::string className;  // as the system names it: "Button", "Static", "Edit"
  int commandId = 0;      // its control id, which its press names to its parent
  std::string text;       // in the system's ANSI code page
  bool enabled = false;
  bool visible = false;   // it and every parent of it inside the window are shown
  bool readOnly = false;  // an edit box that the user cannot change
  friend bool operator==(const ChildControl&, const ChildControl&) = default;
};

// What was read of a window's controls within the time allowed for one window.
struct ChildControls {
  std::vector<ChildControl> controls;  // every descendant that answered, hidden ones too, parents before children
  // The window's thread did not answer (hung, or busy) or the time ran out: the list lacks
  // some or all of its controls, and the window is worth asking again later.
  bool timedOut = false;
  int skipped = 0;  // controls of another thread that did not answer in time, left out
};

// A control of a window found by its command id.
struct ControlState {
  WindowHandle handle;  // null: the window has no control with that id
  bool enabled = false;
  bool visible = false;  // as ChildControl::visible
  friend bool operator==(const ControlState&, const ControlState&) = default;
};

// The command ids of the standard buttons of message boxes and dialogs, the same in every
// language of the system: a "No" is found by its id whatever its text says.
enum class StandardCommand : int {
  Ok = 1,
  Cancel = 2,
  Abort = 3,
  Retry = 4,
  Ignore = 5,
  Yes = 6,
  No = 7,
  Close = 8,
  Help = 9,
  TryAgain = 10,
  Continue = 11,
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

  // The top-level window that holds window, itself for a top-level window; null when it is
  // gone.
  virtual WindowHandle TopLevelWindowOf(WindowHandle window) = 0;

  virtual PixelPoint CursorPosition() = 0;

  // Changes only the always-on-top state of the window.
  virtual void SetTopMost(WindowHandle window, bool topMost) = 0;

  // Lets the user move the window by its caption until the button is released.
  virtual void BeginSystemMove(WindowHandle window) = 0;

  // Hands a file (by full path) or an address to its associated program, which opens its
  // window as show says. False when the shell refused it.
  virtual bool ShellOpen(WindowHandle owner, std::string_view target, std::string_view folder, ShowMode show) = 0;

  // The longest that ReadChildControls spends on one window, and on one control's text.
  static constexpr int kChildReadLimitMs = 50;
  static constexpr int kChildTextLimitMs = 15;

  // Every descendant control of the window with its class, id, text and state. Only the
  // texts are asked of the window's program, each within kChildTextLimitMs and all within
  // kChildReadLimitMs; a hung window is not asked at all.
  virtual ChildControls ReadChildControls(WindowHandle window) = 0;

  // A control of the window whose command id is commandId: a direct child first, else the
  // first deeper one. Asks nothing of the window's program, so a hung window answers too.
  virtual ControlState FindChildControl(WindowHandle window, int commandId) = 0;

  // The requests below are posted to the window, as the close request is, and return at
  // once: none of them moves the pointer, takes the focus or simulates a click.

  // Tells the button's parent that the button was clicked (its command id and the
  // button), once the button is confirmed to be an enabled, shown descendant of window, of
  // window's process. Gone when the window or the button is gone (with the system's code),
  // or when the button is no longer that window's or cannot be pressed now, being disabled
  // or hidden (with code 0).
  virtual CloseOutcome PostButtonPress(WindowHandle window, WindowHandle button) = 0;

  // The Close command of the window's system menu, which some windows obey that ignore the
  // close request.
  virtual CloseOutcome PostSystemClose(WindowHandle window) = 0;

  // Minimises the window as its system menu's command does.
  virtual CloseOutcome PostMinimize(WindowHandle window) = 0;

  // A dialog's Cancel command, what the Esc key sends. Posted whether or not the window has
  // an enabled Cancel button: that is FindChildControl's to tell.
  virtual CloseOutcome PostCancel(WindowHandle window) = 0;

  // Whether the window's thread handles messages now: false for a hung window and for one
  // whose thread is busy (still destroying a window, say). Waits a few milliseconds at most.
  virtual bool WindowAnswers(WindowHandle window) = 0;

  // Whether the window is a dialog of the system's dialog class, as message boxes are.
  virtual bool IsDialog(WindowHandle window) = 0;

  // The window system's clock, in milliseconds from an unspecified start, never going back:
  // how long ago a window was asked something.
  virtual std::int64_t Milliseconds() = 0;
};

}  // namespace quellix
