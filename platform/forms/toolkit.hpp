#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/forms/font.hpp"
#include "platform/forms/geometry.hpp"
#include "platform/forms/input.hpp"
#include "platform/platform_error.hpp"

namespace quellix {

class Control;
class Form;
class ListBox;
struct ListBoxChange;
class Menu;

enum class WindowState { Normal, Minimised };
enum class StartUpPosition { SystemDefault, ScreenCentre, OwnerCentre };

struct TwipSize {
  int width = 0;
  int height = 0;
  friend bool operator==(TwipSize, TwipSize) = default;
};

// The native side of one form: its window and the windows of its controls. The backend
// turns the system's input into calls of the form's Native* operations and draws what
// the form holds; every rule lives in the form.
class NativeForm {
 public:
  virtual ~NativeForm() = default;
  virtual WindowHandle Handle() const = 0;
  // The dots per inch of the monitor that the window is on, as the window was made; each
  // later change comes through Form::NativeDpiChanged.
  virtual int Dpi() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void Focus() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetWindowState(WindowState state) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Redraw this part of the form (twips, relative to the form).
  virtual void Invalidate(const TwipRect& area) = 0;
  // A control with a window of its own changed: place, visibility, colour, text.
  virtual void ControlChanged(Control& control) = 0;
  // A list box's items or selection changed: the native side follows this change alone.
  virtual void ListBoxChanged(ListBox& list, const ListBoxChange& change) = 0;
  // A control's tooltip changed, or the place or visibility of a control that has one or
  // may hold one (a frame).
  virtual void TooltipChanged(Control& control) = 0;
  virtual void FocusControl(Control& control) = 0;
  // Runs the events of the whole program until EndModalLoop.
  virtual void RunModalLoop() = 0;
  virtual void EndModalLoop() = 0;
};

// A form's native side, or what kept the backend from making it.
struct NativeFormResult {
  std::unique_ptr<NativeForm> form;
  PlatformProblem problem;
};

// The windowing toolkit, as one backend provides it: native forms, text measuring, the
// scale a new window starts at, pop-up menus, the input and message boxes and the pointer.
// What the program stands on beside its windows (the timers among it) is the ProgramHost's.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // The form's window and the windows of its controls; no form where a native call failed.
  virtual NativeFormResult CreateNativeForm(Form& form, Form* owner) = 0;
  // The size of a single line of text in a font, in twips, as a window at that many dots
  // per inch draws it.
  virtual TwipSize MeasureText(const Font& font, std::string_view utf8, int dpi) = 0;
  // The dots per inch of a window not yet made: the system's, which its monitor may change.
  virtual int SystemDpi() const = 0;

  // Shows the menu at the pointer, owned by owner; the index of the chosen item, or -1.
  virtual int PopUpMenu(Form& owner, const Menu& menu) = 0;
  // A modal input box; prompt, title and default are UTF-8. The answer is in the system's
  // ANSI code page, as list entries are; the empty text on Cancel.
  virtual std::string InputBox(Form* owner, const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // A modal message box with the critical icon and OK, titled "Quellix".
  virtual void MessageBox(Form* owner, const std::string& text) = 0;
  // A modal question with Yes and No, titled "Quellix"; true for Yes.
  virtual bool Ask(Form* owner, const std::string& question) = 0;
  // The pointer of the whole program, over every window; Default gives each control its own.
  virtual void SetApplicationPointer(Pointer pointer) = 0;
  // Lets every waiting event run, then returns.
  virtual void DoEvents() = 0;
};

}  // namespace quellix
