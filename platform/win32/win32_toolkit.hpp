#pragma once
#include "platform/win32/windows_api.hpp"

#include <functional>
#include <memory>
#include <vector>

#include "platform/failure_trace.hpp"
#include "platform/forms/toolkit.hpp"
#include "platform/win32/font_cache.hpp"
#include "platform/win32/picture_cache.hpp"
#include "platform/win32/pixel_geometry.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {

class Win32Form;
class Win32NotifyIcon;

// The forms toolkit over user32, gdi32 and comctl32. One per program, made before its first
// form and ended after its last; the program's host (win32_host.hpp) stands beside it.
// A window that it could not make and each exception that a window's procedure stopped go
// to the trace it is given, which outlives it.
class Win32Toolkit final : public Toolkit {
 public:
  explicit Win32Toolkit(FailureTrace& trace);
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  // Toolkit
  NativeFormResult CreateNativeForm(Form& form, Form* owner) override;
  TwipSize MeasureText(const Font& font, std::string_view utf8, int dpi) override;
  int SystemDpi() const override { return systemDpi_; }
  int PopUpMenu(Form& owner, const Menu& menu) override;
  std::string InputBox(Form* owner, const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void MessageBox(Form* owner, const std::string& text) override;
  bool Ask(Form* owner, const std::string& question) override;
  void SetApplicationPointer(Pointer pointer) override;
  void DoEvents() override;

  // What the host asks of the event loop: the program's loop, which ends when the last form
  // has gone or at the program's end, and that end.
  int RunMainLoop();
  void EndEventLoops();
  // What the shell tells every program, as the first form without an owner hears it.
  Callback<void()> onTaskbarCreated, onSessionEnding;
  // Whether the forms answer another program that asks where a control lies
  // (control_place_protocol.hpp); off unless the program turns it on.
  void AnswerControlPlaces(bool on) { answersControlPlaces_ = on; }
  bool AnswersControlPlaces() const { return answersControlPlaces_; }
  // The notification icon: the small icon at the taskbar's scale.
  HICON ProgramIcon() const { return smallIcon_; }
  // The notification icon whose callback comes to the program's windows; none when null.
  void HearIcon(Win32NotifyIcon* icon) { icon_ = icon; }
  // A message of one of the program's forms: true when it was the icon's callback.
  bool IconMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  FailureTrace& Trace() const { return trace_; }

  // What the native forms share.
  HINSTANCE Instance() const { return instance_; }
  FontCache& Fonts() { return fonts_; }
  PictureCache& Pictures() { return pictures_; }
  HICON BigIcon() const { return bigIcon_; }
  HICON SmallIcon() const { return smallIcon_; }
  HCURSOR CursorFor(Pointer pointer) const;
  Pointer ApplicationPointer() const { return applicationPointer_; }
  int NextDefaultPlace() { return defaultPlaces_++; }

  void FormCreated(Win32Form& form);
  void FormDestroyed(Win32Form& form);
  // A message that the shell broadcasts to every top-level window: the first form
  // without an owner answers it for the program, so that a handler runs once.
  bool IsBroadcastMessage(UINT msg) const { return msg != 0 && msg == taskbarCreatedMessage_; }
  bool AnswersBroadcasts(const Win32Form& form) const;
  void TaskbarCreated();
  void SessionEnding();
  // Where the window classes of forms and picture boxes would not register.
  const PlatformProblem& FormClassProblem() const { return formClass_; }
  const PlatformProblem& PictureClassProblem() const { return pictureClass_; }

  // Runs the program's events until done is set (a modal loop) or WM_QUIT arrives, which
  // a modal loop puts back for the loops outside it. The quit code, or 0.
  int RunLoop(const bool* done);

 private:
  void TakeKeyUpOfBox();
  // Key preview: a key that goes up in a form, or in any window inside it, goes to the
  // form first. Then the message goes its usual way.
  void Dispatch(MSG& msg);
  Win32Form* FormOf(HWND hwnd) const;

  FailureTrace& trace_;
  HINSTANCE instance_;
  int systemDpi_;
  FontCache fonts_;
  PictureCache pictures_;
  Win32NotifyIcon* icon_ = nullptr;
  std::vector<Win32Form*> forms_;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HCURSOR arrow_ = nullptr, sizeAll_ = nullptr, hand_ = nullptr;
  Pointer applicationPointer_ = Pointer::Default;
  UINT taskbarCreatedMessage_ = 0;
  PlatformProblem formClass_, pictureClass_;  // where a class would not register
  bool sessionEnded_ = false;
  bool answersControlPlaces_ = false;
  bool mainLoopRunning_ = false;
  bool ended_ = false;
  // The key whose release an open drop-down, or a box closed by it, took from the forms.
  WPARAM keyUpTaken_ = 0;
  int defaultPlaces_ = 0;
};

}  // namespace quellix::win32
