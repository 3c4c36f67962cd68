#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.hpp"

namespace quellix {

// A desktop without a window system, for tests: top-level windows in z-order (first is
// topmost), their child controls, the pointer, and a log of every request made of it.
// Its own clock (AdvanceClock) runs the countdowns of controls and the slow closes.
class SimDesktop final : public Desktop {
 public:
  static constexpr int kOwnProcess = 1;

  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(PixelPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  };

  struct Window {
    WindowHandle handle;
    std::string title;  // ANSI
    int process = 2;
    bool visible = true;
    Rect rect;
    bool closesOnRequest = true;  // false: it ignores close requests
    bool topMost = false;
    bool shell = false;            // the desktop or the taskbar
    WindowHandle parent;           // null for a top-level window
    std::string className;         // only for ChildWindowOfClass
    int refusal = 0;               // not 0: the system refuses to post to it, with this error
    bool vanishes = false;         // gone by the time a close request reaches it
    // What it answers besides the close request (a top-level window's thread).
    bool closesOnSystemClose = true;   // the system menu's Close
    bool closesOnCancel = false;       // the Cancel command
    int closeMs = 0;                   // not 0: a close request keeps its thread busy this long, then it goes
    long long goneAt = -1;             // while closing slowly: when it goes
    bool hung = false;                 // its thread handles no message; requests wait in its queue
    bool minimized = false;
    // As a child control.
    int commandId = 0;
    bool enabled = true;
    bool readOnly = false;
    bool answers = true;               // false: its text is never given (a thread of its own that does not answer)
    bool closesOnPress = false;        // a button whose press closes its top-level window
    long long enabledAt = -1;          // a countdown: enabled once the clock reaches it
  };

  // A process, from its start until its end and until the last hold of it is let go.
  struct Process {
    int id = 0;
    std::optional<std::string> program;  // its file name; none: it cannot be read
    bool running = true;
    int holds = 0;  // ReadProcessProgram's holds not yet let go
  };

  // What a new window is like; SimWindow("Offerta").Ignores().At({...}) reads as it.
  // Its process: the one given by Process(); else, with a program, the running process of
  // that program, started with an id of its own when there is none; else process 2, whose
  // name cannot be read.
  struct NewWindow {
    std::string title;
    int process = 2;
    bool processGiven = false;
    bool visible = true;
    Rect rect{};
    bool closesOnRequest = true;
    bool shell = false;
    std::string program{};
    std::string className{};
    WindowHandle handle{};
    int refusal = 0;
    bool vanishes = false;
    bool obeysSystemClose = false;
    bool obeysCancel = false;
    int closeMs = 0;
    int commandId = 0;
    bool enabled = true;
    bool readOnly = false;
    bool answers = true;
    bool closesOnPress = false;
    int enabledAfterMs = -1;

    NewWindow& Process(int p) { return process = p, processGiven = true, *this; }
    NewWindow& Own() { return Process(kOwnProcess); }
    NewWindow& Hidden() { return visible = false, *this; }
    NewWindow& At(Rect r) { return rect = r, *this; }
    NewWindow& Ignores() { return closesOnRequest = false, *this; }  // stays open when asked to close
    NewWindow& Shell() { return shell = true, *this; }              // the desktop or the taskbar
    // Its process's program; a process started here runs it from then on.
    NewWindow& Program(std::string name) { return program = std::move(name), *this; }
    NewWindow& Class(std::string name) { return className = std::move(name), *this; }
    // The system gives it the handle of a window that has gone.
    NewWindow& ReusesHandle(WindowHandle h) { return handle = h, *this; }
    // The system refuses to post to it with this error, as to a program with higher rights.
    NewWindow& Refuses(int code = kAccessDenied) { return refusal = code, *this; }
    // Its program closes it between the reading of its title and the close request.
    NewWindow& Vanishes() { return vanishes = true, *this; }
    // Ignores() stays open on the system menu's Close too, as a window does that leaves it
    // to the system (which turns it into a close request); these obey where it ignores.
    NewWindow& ObeysSystemClose() { return obeysSystemClose = true, *this; }
    NewWindow& ObeysCancel() { return obeysCancel = true, *this; }
    NewWindow& Dialog() { return Class("#32770"); }
    // A close request keeps it, its thread busy, this long on the clock before it goes.
    NewWindow& ClosesSlowly(int milliseconds) { return closeMs = milliseconds, *this; }
    // As a child control.
    NewWindow& Id(int id) { return commandId = id, *this; }
    NewWindow& Disabled() { return enabled = false, *this; }
    NewWindow& ReadOnly() { return readOnly = true, *this; }
    NewWindow& NeverAnswers() { return answers = false, *this; }
    NewWindow& ClosesOnPress() { return closesOnPress = true, *this; }
    // Disabled until the clock has run this long from its making.
    NewWindow& EnabledAfter(int milliseconds) { return enabled = false, enabledAfterMs = milliseconds, *this; }
  };

  // The system's errors as the sim gives them: Windows' own numbers.
  static constexpr int kAccessDenied = 5;
  static constexpr int kInvalidWindowHandle = 1400;

  // Requests that the platform took; a refused one, or one to a window that is gone, is not
  // among them.
  struct Request {
    enum class Kind { Close, TopMost, NotTopMost, SystemMove, ShellOpen, Press, SystemClose, Minimize, Cancel } kind;
    WindowHandle window;
    std::string target;  // ShellOpen: the file or address
    std::string folder;  // ShellOpen
    ShowMode show = ShowMode::Hidden;  // ShellOpen
  };

  // A new top-level window above the others (the platform reports it first).
  WindowHandle AddWindow(const NewWindow& wanted);
  // A child control of parent, above parent's other children.
  WindowHandle AddChild(WindowHandle parent, const std::string& text, Rect rect);
  // A child window as wanted says; of parent's process unless it names a process or a program.
  WindowHandle AddChild(WindowHandle parent, const NewWindow& wanted);
  void SetTitle(WindowHandle window, const std::string& title);
  void RemoveWindow(WindowHandle window);
  // The process ends: its windows go, and its id is free again once no hold of it is left.
  void EndProcess(int id);
  // Whether the system could give this id to a new process now.
  bool ProcessIdFree(int id) const;
  // How many times a process was opened to read its name, and how many holds are not let go.
  std::size_t NameReads() const { return nameReads_; }
  // How many times a window's process id was asked (a call to the window server each).
  std::size_t ProcessIdQueries() const { return processIdQueries_; }
  // How many times a window's controls were read (ReadChildControls).
  std::size_t ChildReads() const { return childReads_; }
  int Holds() const;
  bool Exists(WindowHandle window) const { return Find(window) != nullptr; }
  const Window* Find(WindowHandle window) const;
  std::size_t TopLevelCount() const;

  void SetCursor(PixelPoint p) { cursor_ = p; }
  // Runs while a system move is under way, as the system's move loop runs events.
  std::function<void()> duringSystemMove;
  const std::vector<Request>& Log() const { return log_; }
  std::size_t CloseRequestsTo(WindowHandle window) const;
  // Of one kind: presses are logged to the button, the other requests to their window.
  std::size_t RequestsTo(WindowHandle window, Request::Kind kind) const;
  void ClearLog() { log_.clear(); }
  void SetShellOpenResult(bool ok) { shellOpenResult_ = ok; }
  // The move loop takes the mouse from the window that it moves, and the system tells
  // that window: here the program's toolkit hears it (HeadlessToolkit::CaptureTaken).
  void SetCaptureListener(std::function<void(WindowHandle)> listener) { captureListener_ = std::move(listener); }
  // Told of every new top-level window and of every new title of one, as a window
  // system's event hook is (SimWindowEvents listens here).
  std::function<void(WindowHandle window, bool renamed)> onTopLevelChange;

  // Moves the desktop's clock: the countdowns that fall due enable their controls, and the
  // windows closing slowly go.
  void AdvanceClock(int milliseconds);
  long long Now() const { return now_; }
  // The window's thread stops handling messages, or goes on, first handling the requests that
  // waited in its queue.
  void SetHung(WindowHandle window, bool hung);
  void SetEnabled(WindowHandle control, bool enabled);
  // Its program shows a hidden window (no event is raised: a test raises the one it wants).
  void Show(WindowHandle window);
  // The user restores a minimised window.
  void Restore(WindowHandle window);
  bool IsMinimized(WindowHandle window) const;

  // Desktop
  void EnumerateTopLevelWindows(FunctionRef<void(WindowHandle)> visit) override;
  std::string WindowText(WindowHandle window) override;
  void ReadWindowText(WindowHandle window, std::string& text) override;
  bool WindowExists(WindowHandle window) override { return Exists(window); }
  bool IsWindowVisible(WindowHandle window) override;
  CloseOutcome PostCloseRequest(WindowHandle window) override;
  std::uint32_t WindowProcessId(WindowHandle window) override;
  std::optional<ProcessProgram> ReadProcessProgram(std::uint32_t processId) override;
  WindowHandle ChildWindowOfClass(WindowHandle parent, std::string_view className) override;
  bool IsOwnWindow(WindowHandle window) override;
  bool IsShellWindow(WindowHandle window) override;
  WindowHandle WindowFromPoint(PixelPoint point) override;
  WindowHandle TopLevelWindowOf(WindowHandle window) override;
  PixelPoint CursorPosition() override { return cursor_; }
  void SetTopMost(WindowHandle window, bool topMost) override;
  void BeginSystemMove(WindowHandle window) override;
  bool ShellOpen(WindowHandle owner, std::string_view target, std::string_view folder, ShowMode show) override;
  ChildControls ReadChildControls(WindowHandle window) override;
  ControlState FindChildControl(WindowHandle window, int commandId) override;
  CloseOutcome PostButtonPress(WindowHandle window, WindowHandle button) override;
  CloseOutcome PostSystemClose(WindowHandle window) override;
  CloseOutcome PostMinimize(WindowHandle window) override;
  CloseOutcome PostCancel(WindowHandle window) override;
  bool WindowAnswers(WindowHandle window) override;
  bool IsDialog(WindowHandle window) override;
  std::int64_t Milliseconds() override { return now_; }

 private:
  class Hold;
  Window* FindMutable(WindowHandle window);
  Window MakeWindow(const NewWindow& wanted);
  int ProcessFor(const NewWindow& wanted);
  Process* RunningProcess(int id);
  // The window's top-level window: itself when it has no parent; null when it is gone.
  const Window* TopLevelOf(WindowHandle window) const;
  bool Busy(const Window& top) const { return top.hung || top.goneAt >= 0; }
  bool ShownInside(const Window& control) const;
  // The window's descendants, parents before their children, siblings topmost first.
  std::vector<const Window*> DescendantsOf(WindowHandle window) const;
  bool IsInside(WindowHandle control, WindowHandle window) const;
  // A request that reached a top-level window whose thread runs: what the window does with it.
  void Handle(WindowHandle top, Request::Kind kind, WindowHandle button);
  // Posts a request to a top-level window: logged, then handled now or queued while it is hung.
  CloseOutcome Post(WindowHandle window, Request::Kind kind, WindowHandle button = {});
  std::vector<Window> windows_;  // z-order, topmost first; children after their parent
  std::vector<Process> processes_;  // every one started, in order; a hold names its index
  std::size_t processIdQueries_ = 0;
  std::size_t childReads_ = 0;
  std::size_t nameReads_ = 0;
  int nextProcessId_ = 1000;  // for a process that a window's program starts
  std::vector<Request> log_;
  PixelPoint cursor_;
  std::uintptr_t nextHandle_ = 0x100;
  bool shellOpenResult_ = true;
  std::function<void(WindowHandle)> captureListener_;
  std::vector<std::pair<WindowHandle, Request>> queued_;  // requests that wait for a hung window, in order
  long long now_ = 0;  // the desktop's clock, in milliseconds
};

inline SimDesktop::NewWindow SimWindow(std::string title) { return {std::move(title)}; }

}  // namespace quellix
