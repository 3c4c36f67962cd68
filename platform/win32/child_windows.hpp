#pragma once
#include "platform/win32/windows_api.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "platform/win32/native_child.hpp"

namespace quellix {
class ListBox;
}

namespace quellix::win32 {

class ListBoxWindow;

// The child windows of one form, one for each control with a window of its own (frames
// are drawn by the form and have none).
class ChildWindows {
 public:
  explicit ChildWindows(Win32Form& form) : form_(form) {}

  // Windows for the controls and those inside their frames, topmost first: each new
  // child window goes below those made before it.
  // What failed, at the first window that could not be made.
  PlatformProblem CreateFor(const std::vector<std::unique_ptr<Control>>& controls);
  // The control changed: its window follows. A control added after the form was loaded
  // gets its window when it is first changed.
  void Sync(Control& control);
  // The form is at another scale: each window takes its font and place at that scale.
  void Rescaled() {
    for (const auto& c : children_) {
      c->Rescaled();
      c->Sync();
    }
  }
  NativeChild* Find(const Control& control) const;
  NativeChild* Find(HWND hwnd) const;
  ListBoxWindow* Find(const ListBox& list) const;
  // Destroys the windows. A window that goes may still notify its parent (the focus
  // leaves an edit), which then finds no child.
  void Clear() { std::exchange(children_, {}).clear(); }

 private:
  NativeChild* Create(Control& control);

  Win32Form& form_;
  std::vector<std::unique_ptr<NativeChild>> children_;
  PlatformProblem lastProblem_;
};

}  // namespace quellix::win32
