#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop.hpp"

namespace quellix {

// A desktop without a window system, for tests: top-level windows in z-order (first is
// topmost), their child controls, the pointer, and a log of every request made of it.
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
    std::string program;           // its program's file name; empty: it cannot be read
    int refusal = 0;               // not 0: the system refuses to post to it, with this error
    bool vanishes = false;         // gone by the time a close request reaches it
  };

  // What a new window is like; SimWindow("Offerta").Ignores().At({...}) reads as it.
  struct NewWindow {
    std::string title;
    int process = 2;
    bool visible = true;
    Rect rect{};
    bool closesOnRequest = true;
    bool shell = false;
    std::string program{};
    int refusal = 0;
    bool vanishes = false;

    NewWindow& Process(int p) { return process = p, *this; }
    NewWindow& Own() { return Process(kOwnProcess); }
    NewWindow& Hidden() { return visible = false, *this; }
    NewWindow& At(Rect r) { return rect = r, *this; }
    NewWindow& Ignores() { return closesOnRequest = false, *this; }  // stays open when asked to close
    NewWindow& Shell() { return shell = true, *this; }              // the desktop or the taskbar
    NewWindow& Program(std::string name) { return program = std::move(name), *this; }
    // The system refuses to post to it with this error, as to a program with higher rights.
    NewWindow& Refuses(int code = kAccessDenied) { return refusal = code, *this; }
    // Its program closes it between the reading of its title and the close request.
    NewWindow& Vanishes() { return vanishes = true, *this; }
  };

  // The system's errors as the sim gives them: Windows' own numbers.
  static constexpr int kAccessDenied = 5;
  static constexpr int kInvalidWindowHandle = 1400;

  // Requests that the platform took; a refused one, or one to a window that is gone, is not
  // among them.
  struct Request {
    enum class Kind { Close, TopMost, NotTopMost, SystemMove, ShellOpen } kind;
    WindowHandle window;
    std::string target;  // ShellOpen: the file or address
    std::string folder;  // ShellOpen
    ShowMode show = ShowMode::Hidden;  // ShellOpen
  };

  // A new top-level window above the others (the platform reports it first).
  WindowHandle AddWindow(const NewWindow& wanted);
  // A child control of parent, above parent's other children.
  WindowHandle AddChild(WindowHandle parent, const std::string& text, Rect rect);
  void SetTitle(WindowHandle window, const std::string& title);
  void RemoveWindow(WindowHandle window);
  bool Exists(WindowHandle window) const { return Find(window) != nullptr; }
  const Window* Find(WindowHandle window) const;
  std::size_t TopLevelCount() const;

  void SetCursor(PixelPoint p) { cursor_ = p; }
  // Runs while a system move is under way, as the system's move loop runs events.
  std::function<void()> duringSystemMove;
  const std::vector<Request>& Log() const { return log_; }
  std::size_t CloseRequestsTo(WindowHandle window) const;
  void ClearLog() { log_.clear(); }
  void SetShellOpenResult(bool ok) { shellOpenResult_ = ok; }
  // The move loop takes the mouse from the window that it moves, and the system tells
  // that window: here the program's toolkit hears it (HeadlessToolkit::CaptureTaken).
  void SetCaptureListener(std::function<void(WindowHandle)> listener) { captureListener_ = std::move(listener); }
  // Told of every new top-level window and of every new title of one, as a window
  // system's event hook is (SimWindowEvents listens here).
  std::function<void(WindowHandle window, bool renamed)> onTopLevelChange;

  // Desktop
  void EnumerateTopLevelWindows(const std::function<void(WindowHandle)>& visit) override;
  std::string WindowText(WindowHandle window) override;
  bool WindowExists(WindowHandle window) override { return Exists(window); }
  CloseOutcome PostCloseRequest(WindowHandle window) override;
  std::string ProgramFileName(WindowHandle window) override;
  bool IsWindowVisible(WindowHandle window) override;
  bool IsOwnWindow(WindowHandle window) override;
  bool IsShellWindow(WindowHandle window) override;
  WindowHandle WindowFromPoint(PixelPoint point) override;
  PixelPoint CursorPosition() override { return cursor_; }
  void SetTopMost(WindowHandle window, bool topMost) override;
  void BeginSystemMove(WindowHandle window) override;
  bool ShellOpen(WindowHandle owner, std::string_view target, std::string_view folder, ShowMode show) override;

 private:
  Window* FindMutable(WindowHandle window);
  std::vector<Window> windows_;  // z-order, topmost first; children after their parent
  std::vector<Request> log_;
  PixelPoint cursor_;
  std::uintptr_t nextHandle_ = 0x100;
  bool shellOpenResult_ = true;
  std::function<void(WindowHandle)> captureListener_;
};

inline SimDesktop::NewWindow SimWindow(std::string title) { return {std::move(title)}; }

}  // namespace quellix
