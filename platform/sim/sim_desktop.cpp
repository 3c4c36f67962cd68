#include "platform/sim/sim_desktop.hpp"

#include <algorithm>

#include "platform/sim/cp1252_text.hpp"

namespace quellix {

WindowHandle SimDesktop::AddWindow(const NewWindow& wanted) {
  Window w;
  w.handle = WindowHandle{nextHandle_ += 4};
  w.title = wanted.title;
  w.process = wanted.process;
  w.visible = wanted.visible;
  w.rect = wanted.rect;
  w.closesOnRequest = wanted.closesOnRequest;
  w.shell = wanted.shell;
  w.program = wanted.program;
  w.refusal = wanted.refusal;
  w.vanishes = wanted.vanishes;
  windows_.insert(windows_.begin(), w);
  if (onTopLevelChange) onTopLevelChange(w.handle, false);
  return w.handle;
}

WindowHandle SimDesktop::AddChild(WindowHandle parent, const std::string& text, Rect rect) {
  const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) { return w.handle == parent; });
  if (it == windows_.end()) return {};
  Window child;
  child.handle = WindowHandle{nextHandle_ += 4};
  child.title = text;
  child.process = it->process;
  child.rect = rect;
  child.parent = parent;
  windows_.insert(it + 1, child);
  return child.handle;
}

void SimDesktop::SetTitle(WindowHandle window, const std::string& title) {
  auto* w = FindMutable(window);
  if (!w) return;
  w->title = title;
  if (!w->parent && onTopLevelChange) onTopLevelChange(window, true);
}

void SimDesktop::RemoveWindow(WindowHandle window) {
  std::erase_if(windows_, [&](const Window& w) { return w.handle == window || w.parent == window; });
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

void SimDesktop::EnumerateTopLevelWindows(const std::function<void(WindowHandle)>& visit) {
  // A copy, so that a visitor that changes the desktop cannot upset the walk.
  std::vector<WindowHandle> handles;
  for (const auto& w : windows_)
    if (!w.parent) handles.push_back(w.handle);
  for (auto h : handles) visit(h);
}

std::string SimDesktop::WindowText(WindowHandle window) {
  const auto* w = Find(window);
  if (!w) return {};
  // A window's text ends at its first NUL, as the platform copies it.
  return w->title.substr(0, w->title.find('\0'));
}

CloseOutcome SimDesktop::PostCloseRequest(WindowHandle window) {
  auto* w = FindMutable(window);
  if (w && w->vanishes) {
    RemoveWindow(window);
    w = nullptr;
  }
  if (!w) return {CloseOutcome::Kind::Gone, kInvalidWindowHandle};
  if (w->refusal != 0) return {CloseOutcome::Kind::Refused, w->refusal};
  log_.push_back({Request::Kind::Close, window, {}, {}, ShowMode::Hidden});
  if (w->closesOnRequest) RemoveWindow(window);
  return {};
}

std::string SimDesktop::ProgramFileName(WindowHandle window) {
  const auto* w = Find(window);
  return w ? w->program : std::string();
}

bool SimDesktop::IsWindowVisible(WindowHandle window) {
  const auto* w = Find(window);
  return w && w->visible;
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
    for (std::size_t k = i + 1; k < windows_.size() && windows_[k].parent == top.handle; ++k)
      if (windows_[k].visible && windows_[k].rect.Contains(point)) return windows_[k].handle;
    return top.handle;
  }
  return {};
}

void SimDesktop::SetTopMost(WindowHandle window, bool topMost) {
  if (auto* w = FindMutable(window)) w->topMost = topMost;
  log_.push_back({topMost ? Request::Kind::TopMost : Request::Kind::NotTopMost, window, {}, {}, ShowMode::Hidden});
}

void SimDesktop::BeginSystemMove(WindowHandle window) {
  log_.push_back({Request::Kind::SystemMove, window, {}, {}, ShowMode::Hidden});
  if (captureListener_) captureListener_(window);  // the capture goes first, then the loop runs
  if (duringSystemMove) duringSystemMove();
}

bool SimDesktop::ShellOpen(WindowHandle owner, std::string_view target, std::string_view folder, ShowMode show) {
  log_.push_back({Request::Kind::ShellOpen, owner, std::string(target), std::string(folder), show});
  return shellOpenResult_;
}

}  // namespace quellix
