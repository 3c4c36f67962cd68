#pragma once
#include "platform/win32/windows_api.hpp"

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/unique_handle.hpp"

namespace quellix {
class Control;
}

namespace quellix::win32 {

class ChildWindows;
class Win32Form;

// The tooltips of one form, through the system's tooltip control: a tool for each shown
// control that has a tooltip. A control drawn by the form is a rectangle of the form, whose
// text the form gives at the pointer (so that the topmost control's text shows where
// controls overlap); a control with a window of its own is that window.
//
// The tooltip control, and the library behind it, are made only once someone points at
// the form; from then on the tools follow the controls' changes.
class Tooltips {
 public:
  Tooltips(Win32Form& window, const ChildWindows& children) : window_(window), children_(children) {}

  // The pointer is over the form or one of its children.
  void PointerCame();
  // A tooltip, or the place or visibility of a control that may have one, changed.
  void ControlsChanged();
  // The form is at another scale: the tips' font and the tools' areas follow.
  void Rescaled() {
    SetTipFont();
    ControlsChanged();
  }
  // The text at the pointer, when the notification is the tooltip control's request for
  // it; false for any other notification.
  bool AnswerNotification(NMHDR& header);
  // The form's window goes: the tooltip control goes first.
  void Destroy() {
    tip_.Reset();
    tools_.clear();
  }

 private:
  struct Tool {
    const Control* control = nullptr;
    HWND window = nullptr;  // null for a control drawn by the form
    RECT area{};
    std::wstring text;
    bool operator==(const Tool& o) const {
      return control == o.control && window == o.window && EqualRect(&area, &o.area) && text == o.text;
    }
  };
  void AddTools(const std::vector<std::unique_ptr<Control>>& controls, std::vector<Tool>& tools) const;
  // Makes the tools those given; nothing happens when they are the same as before.
  void SetTools(std::vector<Tool> tools);
  // The tips' font at the form's scale.
  void SetTipFont();

  Win32Form& window_;
  const ChildWindows& children_;
  bool pointedAt_ = false;
  UniqueWindow tip_;
  int fontDpi_ = 0;
  std::vector<Tool> tools_;
  std::wstring tipText_;
};

}  // namespace quellix::win32
