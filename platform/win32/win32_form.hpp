#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/window_binding.hpp"

#include <string>

#include "platform/forms/toolkit.hpp"
#include "platform/win32/child_windows.hpp"
#include "platform/win32/form_input.hpp"
#include "platform/win32/pixel_geometry.hpp"
#include "platform/win32/tooltips.hpp"

namespace quellix::win32 {

class Win32Toolkit;

// The window of one form: a borderless pop-up that draws the form's own controls and holds
// a child window for each list box, text box and picture box. It hands the system's
// messages to the parts that deal with them; every rule of behaviour lives in the form.
class Win32Form final : public NativeForm {
 public:
  static constexpr const wchar_t* kClassName = L"QuellixForm";
  static PlatformProblem Register(HINSTANCE instance);

  Win32Form(Win32Toolkit& toolkit, Form& form, Form* owner);
  ~Win32Form() override;

  // NativeForm
  WindowHandle Handle() const override;
  int Dpi() const override { return dpi_; }
  void SetVisible(bool visible) override;
  void Focus() override;
  void SetCaption(const std::string& caption) override;
  void SetWindowState(WindowState state) override;
  void SetEnabled(bool enabled) override;
  void Invalidate(const TwipRect& area) override;
  void ControlChanged(Control& control) override;
  void ListBoxChanged(ListBox& list, const ListBoxChange& change) override;
  void TooltipChanged(Control& control) override;
  void FocusControl(Control& control) override;
  void RunModalLoop() override;
  void EndModalLoop() override;

  HWND Hwnd() const { return hwnd_; }
  // What kept the window, or a window of its controls, from being made.
  const PlatformProblem& CreationProblem() const { return problem_; }
  Form& GetForm() const { return form_; }
  Win32Toolkit& Kit() const { return toolkit_; }
  FailureTrace& Trace() const;
  TwipScale Scale() const;
  bool HasOwner() const { return hasOwner_; }
  // A key went up in the form or one of its child windows; the form sees it first.
  void PreviewKeyUp(WPARAM key) { input_.KeyUp(key); }

 private:
  friend LRESULT CALLBACK BoundWindowProc<Win32Form>(HWND, UINT, WPARAM, LPARAM);
  void Detach();
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();
  LRESULT Activated(WPARAM wp, LPARAM lp);
  bool Resized(WPARAM wp);
  // The window is at another scale: the form is told, the window takes its size at that
  // scale where the system suggests, and everything inside is drawn anew.
  void DpiChanged(int dpi, const RECT& suggested);
  // The form told of the scale, and the window as large as the form at it, at the suggested
  // corner or where it is.
  void TakeScale(int dpi, const RECT* suggested);

  Win32Toolkit& toolkit_;
  Form& form_;
  HWND hwnd_ = nullptr;
  int dpi_;
  bool hasOwner_ = false;
  PlatformProblem problem_;
  bool created_ = false;      // construction is over: the form may hear of sizes
  bool destroying_ = false;   // the destructor runs: the form hears nothing more
  bool modalEnded_ = false;
  bool minimisedWhenShown_ = false;
  WindowState reportedState_ = WindowState::Normal;
  HWND lastFocus_ = nullptr;  // the child that had the focus when the form was deactivated
  ChildWindows children_{*this};
  Tooltips tooltips_{*this, children_};
  FormInput input_{*this, children_};
};

}  // namespace quellix::win32
