#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/forms/geometry.hpp"
#include "platform/platform_error.hpp"
#include "platform/win32/gdi_objects.hpp"

namespace quellix {
class Control;
}

namespace quellix::win32 {

class Win32Form;

// The window of a control that has one of its own (a list box, a text box, a picture
// box), child of its form's window. It follows the control's place and visibility, shows
// what the control holds and hands the control what the user does in it.
class NativeChild {
 public:
  virtual ~NativeChild() = default;
  NativeChild(const NativeChild&) = delete;
  NativeChild& operator=(const NativeChild&) = delete;

  Control& GetControl() const { return control_; }
  virtual HWND Hwnd() const = 0;
  // What kept the window from being made.
  const PlatformProblem& CreationProblem() const { return problem_; }
  // Brings the window in line with the control.
  void Sync();
  // The form is at another scale: what the window draws by pixels follows (Sync places it).
  virtual void Rescaled() {}
  // A notification that the window sent its parent in WM_COMMAND.
  virtual void Command(int /*code*/) {}
  // WM_CTLCOLOR*: the brush for the window's back, with the DC's colours set; null to
  // leave the colours to the system.
  virtual HBRUSH Colours(HDC /*dc*/) { return nullptr; }
  // A window that the system made inside this one (a combo box's field and drop-down),
  // whose notifications and colours are this child's.
  virtual bool Holds(HWND /*hwnd*/) const { return false; }

 protected:
  NativeChild(Win32Form& form, Control& control) : form_(form), control_(control) {}
  // What the kind of control shows: items, text, picture.
  virtual void SyncContent() = 0;
  // The window takes its place in the form, in pixels; the next Sync places it again.
  virtual void PlaceWindow(const RECT& place);
  void ForgetPlace() { place_ = {}; }

  Win32Form& form_;
  Control& control_;
  PlatformProblem problem_;

 private:
  RECT place_{};
};

// A child that is one of the system's controls (LISTBOX, EDIT), in the form's default
// font, its back painted in the control's back colour.
class SystemControlChild : public NativeChild {
 public:
  HWND Hwnd() const override { return window_.Get(); }
  HBRUSH Colours(HDC dc) override;
  // The font at the new scale; a list box measures its items' height again with it.
  void Rescaled() override { SetFont(); }

 protected:
  SystemControlChild(Win32Form& form, Control& control, const wchar_t* windowClass, DWORD style, int id);
  // The window is redrawn when the colour changed.
  void SyncBackColour(Colour colour);
  // The form's default font at the form's scale; the window draws with it from now on.
  void SetFont();

 private:
  UniqueWindow window_;
  UniqueBrush brush_;
  Colour colour_ = 0;
};

}  // namespace quellix::win32
