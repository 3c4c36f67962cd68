#pragma once
#include "platform/win32/windows_api.hpp"

#include <string>
#include <vector>

#include "platform/win32/pixel_geometry.hpp"

namespace quellix {
class Control;
class Form;
}  // namespace quellix

namespace quellix::win32 {

// The tooltips of one form, through the system's tooltip control: a tool for each shown
// control that has a tooltip. A control drawn by the form is a rectangle of the form, whose
// text the form gives at the pointer (so that the topmost control's text shows where
// controls overlap); a control with a window of its own is that window.
class Tooltips {
 public:
  explicit Tooltips(HWND form) : form_(form) {}
  ~Tooltips();
  Tooltips(const Tooltips&) = delete;
  Tooltips& operator=(const Tooltips&) = delete;

  struct Tool {
    const Control* control = nullptr;
    HWND window = nullptr;  // null for a control drawn by the form
    RECT area{};
    std::wstring text;
    bool operator==(const Tool& o) const {
      return control == o.control && window == o.window && EqualRect(&area, &o.area) && text == o.text;
    }
  };
  // Makes the tools those given; nothing happens when they are the same as before.
  void Update(std::vector<Tool> tools);
  // Whether a notification comes from this form's tooltip control.
  bool IsOwnNotification(const NMHDR& header) const { return tip_ && header.hwndFrom == tip_; }

 private:
  void Create();
  HWND form_;
  HWND tip_ = nullptr;
  std::vector<Tool> tools_;
};

}  // namespace quellix::win32
