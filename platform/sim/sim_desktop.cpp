/*
 * Models a desktop in memory: one vector of windows, topmost first with children behind their
 * parent, and one of processes, ended ones included. Requests to close, press, minimize or cancel
 * go through Post, which logs them and then either hands them to Handle or queues them while the
 * top-level window is hung. Time passes only through AdvanceClock, which carries out the slow
 * closes and enable countdowns that Handle and MakeWindow have scheduled. Pointers from Find point
 * into the window vector, so adding or removing a window invalidates them; code that changes the
 * desktop keeps handles instead.
 */
#include "platform/sim/sim_desktop.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/sim/cp1252_text.hpp"

namespace quellix {

// Lets go of its process when the holder drops it, as closing a process handle does.
class SimDesktop::Hold final : public ProcessHold {
 public:
  // Keeps an index, not a pointer, because starting another process can reallocate the vector.
  // Entries are never erased, so the index stays right after the process ends. The desktop must
  // outlive its holds, since the destructor writes to it.
  Hold(SimDesktop& desktop, std::size_t index) : desktop_(desktop), index_(index) { ++desktop_.processes_[index_].holds; }
  ~Hold() override { --desktop_.processes_[index_].holds; }
  // A copy would lower the count a second time on destruction without having raised it.
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  SimDesktop& desktop_;
  std::size_t index_;
};

// Skips ended processes, so an id that has been used again finds its current owner. The pointer is
// good only until the next process starts.
SimDesktop::Process* SimDesktop::RunningProcess(int id) {
  const auto it = std::find_if(processes_.begin(), processes_.end(), [&](const Process& p) { return p.running && p.id == id; });
  return it == processes_.end() ? nullptr : &*it;
}

// Returns the id of a running process, starting one if needed. With only a program named, a
// running process of that program is shared; otherwise a new id is taken, so the first two unknown
// programs get 1000 and 1001.
int SimDesktop::ProcessFor(const NewWindow& wanted) {
  std::optional<std::string> program;
  if (!wanted.program.empty()) program = wanted.program;
  int id = wanted.process;
  if (!wanted.processGiven && program) {
    const auto it = std::find_if(processes_.begin(), processes_.end(),
                                 [&](const Process& p) { return p.running && p.program == program; });
    if (it != processes_.end()) return it->id;
    id = nextProcessId_++;
  }
  if (const Process* running = RunningProcess(id)) {
    // A window that names no program may join any running process; one that does must agree with
    // the program already there.
    if (program && running->program != program) throw std::logic_error("a running process has another program");
    return id;
  }
  // No running process has this id here, so only an ended one with holds left can make it
  // unavailable.
  if (!ProcessIdFree(id)) throw std::logic_error("the system gives no process the id of a process that is held open");
  processes_.push_back({id, program, true, 0});
  return id;
}

// Builds the window without putting it in the list; the callers choose its place. It may start a
// process, and it throws when the handle is in use or the process request contradicts what is
// running.
SimDesktop::Window SimDesktop::MakeWindow(const NewWindow& wanted) {
  Window w;
  if (wanted.handle) {
    if (Exists(wanted.handle)) throw std::logic_error("the handle names a window that exists");
    w.handle = wanted.handle;
  } else {
    // Steps by four before use, so the first handle made here is 0x104.
    w.handle = WindowHandle{nextHandle_ += 4};
  }
  w.title = wanted.title;
  w.process = ProcessFor(wanted);
  w.visible = wanted.visible;
  w.rect = wanted.rect;
  w.closesOnRequest = wanted.closesOnRequest;
  w.shell = wanted.shell;
  w.className = wanted.className;
  w.refusal = wanted.refusal;
  w.vanishes = wanted.vanishes;
  // Ignores() alone makes this false, and ObeysSystemClose() makes it true again. Cancel is
  // separate: it closes nothing unless ObeysCancel() was asked for.
  w.closesOnSystemClose = wanted.closesOnRequest || wanted.obeysSystemClose;
  w.closesOnCancel = wanted.obeysCancel;
  w.closeMs = wanted.closeMs;
  w.commandId = wanted.commandId;
  w.enabled = wanted.enabled;
  w.readOnly = wanted.readOnly;
  w.answers = wanted.answers;
  w.closesOnPress = wanted.closesOnPress;
  // Turns the delay into a fixed moment: 300 ms asked for when the clock shows 1200 falls due at
  // 1500. A negative delay leaves the countdown off.
  if (wanted.enabledAfterMs >= 0) w.enabledAt = now_ + wanted.enabledAfterMs;
  return w;
}

WindowHandle SimDesktop::AddWindow(const NewWindow& wanted) {
  const Window w = MakeWindow(wanted);
  windows_.insert(windows_.begin(), w);
  // Told after the insertion, so a listener can already look the window up. The handle comes from
  // the local copy, which stays good even if the listener changes the list.
  if (onTopLevelChange) onTopLevelChange(w.handle, false);
  return w.handle;
}

WindowHandle SimDesktop::AddChild(WindowHandle parent, const std::string& text, Rect rect) {
  const auto* p = Find(parent);
  if (!p) return {};
  return AddChild(parent, SimWindow(text).At(rect).Process(p->process));
}

WindowHandle SimDesktop::AddChild(WindowHandle parent, const NewWindow& wanted) {
  const auto* p = Find(parent);
  if (!p) return {};
  NewWindow own = wanted;
  // Without this the child would fall to the default process 2 instead of its parent's.
  if (!own.processGiven && own.program.empty()) own.Process(p->process);
  Window child = MakeWindow(own);
  child.parent = parent;
  const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.handle == parent; });
  // Directly behind the parent is the topmost place among its children, so a later child covers an
  // earlier one.
  windows_.insert(it + 1, child);
  return child.handle;
}

void SimDesktop::SetTitle(WindowHandle window, const std::string& title) {
  auto* w = FindMutable(window);
  if (!w) return;
  w->title = title;
  // A child's new title is stored but not announced.
  if (!w->parent && onTopLevelChange) onTopLevelChange(window, true);
}

// Takes the window's whole subtree with it, including children that belong to other processes. No
// event is raised.
void SimDesktop::RemoveWindow(WindowHandle window) {
  std::vector<WindowHandle> gone{window};
  // The list grows while it is walked, so each child found is searched for children in turn;
  // indexes survive the growth where iterators would not.
  for (std::size_t i = 0; i < gone.size(); ++i)
    for (const auto& w : windows_)
      if (w.parent == gone[i]) gone.push_back(w.handle);
  const auto isGone = [&](WindowHandle h) { return std::find(gone.begin(), gone.end(), h) != gone.end(); };
  std::erase_if(windows_, [&](const Window& w) { return isGone(w.handle); });
  // Waiting requests go too; otherwise a later window given the same handle could receive them.
  std::erase_if(queued_, [&](const auto& q) { return isGone(q.first); });
}

void SimDesktop::EndProcess(int id) {
  Process* p = RunningProcess(id);
  if (!p) return;
  // Only marked as ended: outstanding holds still refer to the entry by index and keep its id
  // taken.
  p->running = false;
  std::vector<WindowHandle> gone;
  for (const auto& w : windows_)
    if (w.process == id) gone.push_back(w.handle);
  // Handles are collected first because each removal shifts the list. One that already went with
  // its parent is harmless to remove again.
  for (auto h : gone) RemoveWindow(h);
}

bool SimDesktop::ProcessIdFree(int id) const {
  return std::none_of(processes_.begin(), processes_.end(),
                      [&](const Process& p) { return p.id == id && (p.running || p.holds > 0); });
}

int SimDesktop::Holds() const {
  int n = 0;
  for (const auto& p : processes_) n += p.holds;
  return n;
}

const SimDesktop::Window* SimDesktop::Find(WindowHandle window) const {
  const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.handle == window; });
  return it == windows_.end() ? nullptr : &*it;
}

SimDesktop::Window* SimDesktop::FindMutable(WindowHandle window) { return const_cast<Window*>(Find(window)); }

std::size_t SimDesktop::TopLevelCount() const {
  return static_cast<std::size_t>(std::count_if(windows_.begin(), windows_.end(), [](const Window& w) { return !w.parent; }));
}

std::size_t SimDesktop::CloseRequestsTo(WindowHandle window) const {
  return static_cast<std::size_t>(std::count_if(log_.begin(), log_.end(), [&](const Request& r) {
    return r.kind == Request::Kind::Close && r.window == window;
  }));
}

void SimDesktop::EnumerateTopLevelWindows(FunctionRef<void(WindowHandle)> visit) {
  // A copy, so that a visitor that changes the desktop cannot upset the walk.
  std::vector<WindowHandle> handles;
  for (const auto& w : windows_)
    if (!w.parent) handles.push_back(w.handle);
  // A handle may name a window that an earlier visit removed, so the visitor must expect that.
  for (auto h : handles) visit(h);
}

std::string SimDesktop::WindowText(WindowHandle window) {
  const auto* w = Find(window);
  if (!w) return {};
  // A window's text ends at its first NUL, as the platform copies it.
  return w->title.substr(0, w->title.find('\0'));
}

// Gives the same text as WindowText but writes into the caller's string, which can then reuse its
// storage; a window that is gone leaves it empty.
void SimDesktop::ReadWindowText(WindowHandle window, std::string& text) {
  const auto* w = Find(window);
  if (!w) return text.clear();
  text.assign(w->title, 0, w->title.find('\0'));
}

CloseOutcome SimDesktop::PostCloseRequest(WindowHandle window) { return Post(window, Request::Kind::Close); }

// The order of checks decides the outcome: a vanishing window is gone before refusal is
// considered, and neither case reaches the log. The result tells only that the request was taken,
// not that the window closed or even handled it.
CloseOutcome SimDesktop::Post(WindowHandle window, Request::Kind kind, WindowHandle button) {
  auto* w = FindMutable(window);
  if (w && w->vanishes) {
    RemoveWindow(window);
    w = nullptr;
  }
  if (!w) return {CloseOutcome::Kind::Gone, kInvalidWindowHandle};
  if (w->refusal != 0) return {CloseOutcome::Kind::Refused, w->refusal};
  // A press is logged under the button, while the queue entry below keeps the window beside it, so
  // both are known when it is handled later.
  const Request request{kind, kind == Request::Kind::Press ? button : window, {}, {}, ShowMode::Hidden};
  log_.push_back(request);
  // Hanging and closing belong to the top-level window's thread, so its state decides for a child
  // as well.
  const Window* top = TopLevelOf(window);
  if (top->hung) {
    queued_.push_back({window, request});
  } else if (top->goneAt < 0) {  // a window that is closing already handles nothing more
    Handle(window, kind, button);
  }
  return {};
}

// Applies one request to the window. Each kind that can close it has its own flag, and closeMs
// then delays the end whichever kind it was.
void SimDesktop::Handle(WindowHandle window, Request::Kind kind, WindowHandle button) {
  auto* w = FindMutable(window);
  if (!w) return;
  bool closes = false;
  switch (kind) {
    case Request::Kind::Close: closes = w->closesOnRequest; break;
    case Request::Kind::SystemClose: closes = w->closesOnSystemClose; break;
    case Request::Kind::Cancel: closes = w->closesOnCancel; break;
    case Request::Kind::Press: {
      const Window* pressed = Find(button);
      // The button's flag decides, but it is the window that closes. A button removed while the
      // press waited closes nothing.
      closes = pressed && pressed->closesOnPress;
      break;
    }
    case Request::Kind::Minimize: w->minimized = true; return;
    default: return;
  }
  if (!closes) return;
  if (w->closeMs > 0) {
    // With closeMs 500 at clock 200 the window stays, busy, until AdvanceClock brings the clock to
    // 700.
    w->goneAt = now_ + w->closeMs;
  } else {
    RemoveWindow(window);
  }
}

bool SimDesktop::IsWindowVisible(WindowHandle window) {
  const auto* w = Find(window);
  return w && w->visible;
}

std::uint32_t SimDesktop::WindowProcessId(WindowHandle window) {
  // Counted even when the window is gone, since the question was still asked.
  ++processIdQueries_;
  const auto* w = Find(window);
  return w ? static_cast<std::uint32_t>(w->process) : 0;
}

std::optional<ProcessProgram> SimDesktop::ReadProcessProgram(std::uint32_t processId) {
  ++nameReads_;
  const Process* p = RunningProcess(static_cast<int>(processId));
  if (!p || !p->program) return std::nullopt;
  // The index is worked out from the pointer's place in the vector. While the caller keeps the
  // hold, the id cannot go to a new process, even after this one ends.
  return ProcessProgram{*p->program, std::make_unique<Hold>(*this, static_cast<std::size_t>(p - processes_.data()))};
}

// Looks at direct children only and gives the topmost match. Letter case is ignored, but lengths
// must agree: "Edit" matches "EDIT" and not "Edit2".
WindowHandle SimDesktop::ChildWindowOfClass(WindowHandle parent, std::string_view className) {
  const auto sameClass = [&](const std::string& name) {
    return std::equal(name.begin(), name.end(), className.begin(), className.end(), [](char a, char b) {
      // A negative char passed to tolower is undefined behaviour, hence the casts.
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  for (const auto& w : windows_)
    if (w.parent == parent && sameClass(w.className)) return w.handle;
  return {};
}

bool SimDesktop::IsOwnWindow(WindowHandle window) {
  const auto* w = Find(window);
  return w && w->process == kOwnProcess;
}

bool SimDesktop::IsShellWindow(WindowHandle window) {
  const auto* w = Find(window);
  return w && w->shell;
}

WindowHandle SimDesktop::WindowFromPoint(PixelPoint point) {
  // The topmost visible top-level window under the point, then its topmost child there.
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    const auto& top = windows_[i];
    if (top.parent || !top.visible || !top.rect.Contains(point)) continue;
    // Children stand behind their parent, so this walk ends at the first entry with another
    // parent. Child rectangles are compared with the same point, so they use desktop coordinates,
    // not ones relative to the parent.
    for (std::size_t k = i + 1; k < windows_.size() && windows_[k].parent == top.handle; ++k)
      if (windows_[k].visible && windows_[k].rect.Contains(point)) return windows_[k].handle;
    return top.handle;
  }
  return {};
}

WindowHandle SimDesktop::TopLevelWindowOf(WindowHandle window) {
  const Window* top = TopLevelOf(window);
  return top ? top->handle : WindowHandle{};
}

void SimDesktop::SetTopMost(WindowHandle window, bool topMost) {
  // Sets the flag only; the window keeps its place in the z-order.
  if (auto* w = FindMutable(window)) w->topMost = topMost;
  log_.push_back({topMost ? Request::Kind::TopMost : Request::Kind::NotTopMost, window, {}, {}, ShowMode::Hidden});
}

void SimDesktop::BeginSystemMove(WindowHandle window) {
  // Logged before the callbacks, so they can already see the move in the log. Both run inside this
  // call, which returns when the move is over.
  log_.push_back({Request::Kind::SystemMove, window, {}, {}, ShowMode::Hidden});
  if (captureListener_) captureListener_(window);  // the capture goes first, then the loop runs
  if (duringSystemMove) duringSystemMove();
}

bool SimDesktop::ShellOpen(WindowHandle owner, std::string_view target, std::string_view folder, ShowMode show) {
  // The views are copied into strings because the log outlives the caller's text. The request is
  // logged even when the result is set to false.
  log_.push_back({Request::Kind::ShellOpen, owner, std::string(target), std::string(folder), show});
  return shellOpenResult_;
}

const SimDesktop::Window* SimDesktop::TopLevelOf(WindowHandle window) const {
  const Window* w = Find(window);
  while (w && w->parent) w = Find(w->parent);
  return w;
}

// A control counts as shown when it and each ancestor below the top-level window are visible. The
// top-level window's own flag is left out, so controls in a hidden window can still read as shown.
bool SimDesktop::ShownInside(const Window& control) const {
  for (const Window* c = &control; c && c->parent; c = Find(c->parent))
    if (!c->visible) return false;
  return true;
}

std::vector<const SimDesktop::Window*> SimDesktop::DescendantsOf(WindowHandle window) const {
  std::vector<const Window*> found;
  // A lambda has no name for itself inside its body, so it is passed in as self to recurse.
  const auto visit = [&](const auto& self, WindowHandle parent) -> void {
    for (const auto& w : windows_)
      if (w.parent == parent) {
        found.push_back(&w);
        self(self, w.handle);
      }
  };
  visit(visit, window);
  return found;
}

// Strict: a window is not inside itself.
bool SimDesktop::IsInside(WindowHandle control, WindowHandle window) const {
  for (const Window* c = Find(control); c && c->parent; c = Find(c->parent))
    if (c->parent == window) return true;
  return false;
}

std::size_t SimDesktop::RequestsTo(WindowHandle window, Request::Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(log_.begin(), log_.end(), [&](const Request& r) { return r.kind == kind && r.window == window; }));
}

void SimDesktop::AdvanceClock(int milliseconds) {
  now_ += milliseconds;
  std::vector<WindowHandle> gone;
  for (auto& w : windows_) {
    // Minus one means nothing is scheduled. A moment equal to the clock is due, so one step of 500
    // and five of 100 enable the control at the same time.
    if (w.enabledAt >= 0 && w.enabledAt <= now_) {
      w.enabled = true;
      w.enabledAt = -1;
    }
    if (w.goneAt >= 0 && w.goneAt <= now_) gone.push_back(w.handle);
  }
  // Removing inside the loop would invalidate the iteration.
  for (auto h : gone) RemoveWindow(h);
}

void SimDesktop::SetHung(WindowHandle window, bool hung) {
  auto* w = FindMutable(window);
  if (!w) return;
  w->hung = hung;
  if (hung) return;
  std::vector<std::pair<WindowHandle, Request>> waiting;
  // The window's requests are taken out before any is handled, because handling one can remove
  // windows, and that edits the queue. Their order is kept, and requests for other hung windows
  // stay.
  std::erase_if(queued_, [&](const auto& q) {
    if (TopLevelOf(q.first) != w) return false;
    waiting.push_back(q);
    return true;
  });
  for (const auto& [target, request] : waiting)
    if (Find(target)) Handle(target, request.kind, request.window);
}

void SimDesktop::SetEnabled(WindowHandle control, bool enabled) {
  if (auto* w = FindMutable(control)) {
    w->enabled = enabled;
    // Ends a running countdown, which would otherwise enable a control again after it was disabled
    // here.
    w->enabledAt = -1;
  }
}

void SimDesktop::Show(WindowHandle window) {
  if (auto* w = FindMutable(window)) w->visible = true;
}

void SimDesktop::Restore(WindowHandle window) {
  if (auto* w = FindMutable(window)) w->minimized = false;
}

bool SimDesktop::IsMinimized(WindowHandle window) const {
  const auto* w = Find(window);
  return w && w->minimized;
}

ChildControls SimDesktop::ReadChildControls(WindowHandle window) {
  ++childReads_;
  ChildControls read;
  const Window* top = TopLevelOf(window);
  if (!top) return read;
  // A hung or closing thread yields no controls at all, only the timeout mark.
  if (Busy(*top)) {
    read.timedOut = true;
    return read;
  }
  // A control that does not answer costs its whole wait, as the platform's would.
  int spent = 0;
  for (const Window* c : DescendantsOf(window)) {
    if (spent >= kChildReadLimitMs) {
      read.timedOut = true;
      break;
    }
    if (!c->answers) {
      // Charges the wait to a local budget; the desktop's clock does not move. Were the limits 300
      // per text and 1000 in all, four silent controls would cost 300, 300, 300 and 100, and a
      // fifth control would be cut off and mark the read as timed out.
      spent += std::min(kChildTextLimitMs, kChildReadLimitMs - spent);
      ++read.skipped;
      continue;
    }
    read.controls.push_back({c->handle, c->className, c->commandId, c->title.substr(0, c->title.find('\0')), c->enabled,
                             ShownInside(*c), c->readOnly});
  }
  return read;
}

ControlState SimDesktop::FindChildControl(WindowHandle window, int commandId) {
  const std::vector<const Window*> all = DescendantsOf(window);
  // Direct children are tried first, then any depth, so a nested control with the same id never
  // hides a direct one. No text is read, so a hung window still gives its state.
  for (const bool direct : {true, false})
    for (const Window* c : all)
      if (c->commandId == commandId && (!direct || c->parent == window)) return {c->handle, c->enabled, ShownInside(*c)};
  return {};
}

CloseOutcome SimDesktop::PostButtonPress(WindowHandle window, WindowHandle button) {
  const Window* w = Find(window);
  const Window* pressed = Find(button);
  // The two failures differ in their error: this one means a handle is dead, while the next, with
  // error 0, means the button exists but cannot be pressed now.
  if (!w || !pressed) return {CloseOutcome::Kind::Gone, kInvalidWindowHandle};
  // Only the button's own enabled flag counts, while visibility is checked up through its
  // ancestors.
  if (!IsInside(button, window) || pressed->process != w->process || !pressed->enabled || !ShownInside(*pressed))
    return {CloseOutcome::Kind::Gone, 0};
  return Post(window, Request::Kind::Press, button);
}

CloseOutcome SimDesktop::PostSystemClose(WindowHandle window) { return Post(window, Request::Kind::SystemClose); }

CloseOutcome SimDesktop::PostMinimize(WindowHandle window) { return Post(window, Request::Kind::Minimize); }

CloseOutcome SimDesktop::PostCancel(WindowHandle window) { return Post(window, Request::Kind::Cancel); }

bool SimDesktop::WindowAnswers(WindowHandle window) {
  const Window* top = TopLevelOf(window);
  // A window that is gone does not answer either.
  return top && !Busy(*top);
}

bool SimDesktop::IsDialog(WindowHandle window) {
  const auto* w = Find(window);
  // This is the class name Windows gives its standard dialogs. The comparison is exact, unlike the
  // one in ChildWindowOfClass.
  return w && w->className == "#32770";
}

}  // namespace quellix
