#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/forms/font.hpp"
#include "platform/forms/geometry.hpp"
#include "platform/forms/input.hpp"

namespace quellix {

class Control;
class Form;
class ListBox;
struct ListBoxChange;
class Menu;
class Timer;
class SettingsStore;

enum class WindowState { Normal, Minimised };
// What a notification record asks of the shell, by the shell's own numbers.
enum class NotifyIconMessage : int { Add = 0, Delete = 2 };
enum class StartUpPosition { SystemDefault, ScreenCentre, OwnerCentre };

struct TwipSize {
  int width = 0;
  int height = 0;
  friend bool operator==(TwipSize, TwipSize) = default;
};

struct Version {
  int major = 0, minor = 0, revision = 0;
};

// The native side of one form: its window and the windows of its controls. The backend
// turns the system's input into calls of the form's Native* operations and draws what
// the form holds; every rule lives in the form.
class NativeForm {
 public:
  virtual ~NativeForm() = default;
  virtual WindowHandle Handle() const = 0;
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

// The windowing toolkit and its run time, as one backend provides them.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  virtual std::unique_ptr<NativeForm> CreateNativeForm(Form& form, Form* owner) = 0;
  // The size of a single line of text in a font, in twips.
  virtual TwipSize MeasureText(const Font& font, std::string_view utf8) = 0;

  virtual int TwipsPerPixelX() const = 0;
  virtual int TwipsPerPixelY() const = 0;

  // Starts (interval > 0) or stops a timer; a started timer calls its Fire at each tick.
  virtual void ScheduleTimer(Timer& timer, int intervalMs) = 0;
  virtual void CancelTimer(Timer& timer) = 0;

  // Shows the menu at the pointer, owned by owner; the index of the chosen item, or -1.
  virtual int PopUpMenu(Form& owner, const Menu& menu) = 0;
  // A modal input box; prompt, title and default are UTF-8. The answer is in the system's
  // ANSI code page, as list entries are; the empty text on Cancel.
  virtual std::string InputBox(Form* owner, const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // A modal message box with the critical icon and OK, titled "Quellix".
  virtual void MessageBox(Form* owner, const std::string& text) = 0;

  virtual SettingsStore& Settings() = 0;
  // Whether another instance of the program runs in this session.
  virtual bool PreviousInstance() = 0;
  // Gives up this copy's claim, so that a copy started from now on runs.
  virtual void ReleaseInstanceClaim() = 0;
  virtual std::string ProgramFolder() = 0;
  // The full path of a file in the program folder.
  virtual std::string ProgramFilePath(std::string_view name) = 0;
  virtual Version ProgramVersion() = 0;
  // The pointer of the whole program, over every window; Default gives each control its own.
  virtual void SetApplicationPointer(Pointer pointer) = 0;
  // Lets every waiting event run, then returns.
  virtual void DoEvents() = 0;
  // The user's decimal separator.
  virtual char DecimalSeparator() = 0;
  // Runs events until the last form is unloaded or the program is ended.
  virtual int RunMessageLoop() = 0;
  // Ends the program at once: no unload handler runs.
  virtual void EndProgram() = 0;

  // The program icon, as the shell takes it for the notification icon.
  virtual std::uintptr_t ProgramIconHandle() = 0;
  // Hands the 88-byte ANSI notification record to the shell.
  // A 32-bit build passes the bytes as they are; a 64-bit one fills its own wider record
  // from the same fields, with window and icon at their full width. False when refused.
  virtual bool ShellNotifyIcon(NotifyIconMessage message, std::span<const std::uint8_t, 88> record, WindowHandle window,
                               std::uintptr_t icon) = 0;
  // Called whenever the shell says that a taskbar now exists ("TaskbarCreated").
  virtual void SetTaskbarCreatedHandler(std::function<void()> handler) = 0;
  // Called once when the session ends (logoff, shutdown) while the program runs.
  virtual void SetEndSessionHandler(std::function<void()> handler) = 0;
};

}  // namespace quellix
