#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.hpp"
#include "platform/forms/control.hpp"
#include "platform/forms/frame.hpp"
#include "platform/forms/picture.hpp"
#include "platform/forms/toolkit.hpp"

namespace quellix {

// A borderless window and its controls. The window classes of ui/ build their controls in
// their constructors and set the handlers; a backend shows the form and feeds it input.
class Form {
 public:
  Form(Toolkit& toolkit, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  Toolkit& GetToolkit() const { return toolkit_; }

  // Controls, topmost first: a control added earlier is drawn over one added later.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Adopt(std::make_unique<T>(ControlArgument(std::forward<Args>(args))...)));
  }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  // The control of that name and index (-1: of no indexed group), in the frames too.
  Control* FindControl(std::string_view name, int index = -1) const;

  // Window properties.
  // The scale of the monitor that the window is on; the system's until the window is made.
  // Controls keep their places in twips: their pixels follow the scale.
  const PixelScale& Scale() const { return scale_; }
  int Dpi() const { return scale_.Dpi(); }
  PixelRect PixelBounds(const Control& control) const { return scale_.Pixels(control.FormBounds()); }
  TwipSize ClientSize() const { return clientSize_; }
  void SetClientSize(TwipSize size) { clientSize_ = size; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour c) { backColour_ = c; }
  StartUpPosition GetStartUpPosition() const { return startUp_; }
  void SetStartUpPosition(StartUpPosition p) { startUp_ = p; }
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void SetShowInTaskbar(bool show) { showInTaskbar_ = show; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }

  // Lifecycle.
  // Unloaded as soon as the unload has run, even while its window waits for a running
  // handler to return.
  bool Loaded() const { return native_ != nullptr && !unloadPending_; }
  bool Visible() const { return visible_; }
  WindowState GetWindowState() const { return windowState_; }
  void SetWindowState(WindowState state);
  Form* ModalOwner() const { return owner_; }
  bool IsModal() const { return modal_; }
  void Load();
  // Why the last load made no window; nothing after a load that worked.
  const PlatformProblem& LoadProblem() const { return loadProblem_; }
  void Show();
  void Hide();
  // Shows the form modally over owner: owner takes no input until the form is unloaded,
  // and the call returns then.
  void ShowModal(Form* owner);
  // Runs the unload handler and destroys the window: at once, or, when one of the form's
  // own handlers is running, as soon as it returns.
  void Unload();
  void Focus();
  void FocusControl(Control& control) {
    if (native_) native_->FocusControl(control);
  }
  WindowHandle Handle() const;

  // Events.
  Callback<void()> onLoad, onUnload, onResize;
  Callback<void(int keyCode, int shift)> onKeyUp;
  Callback<void(const MouseEvent&)> onMouseDown, onMouseMove, onMouseUp;
  // The system asks the window to close (Alt+F4, the taskbar, another program); by default
  // the form unloads.
  Callback<void()> onCloseRequest;
  // The window is now at another scale (it moved to another monitor, or the monitor's
  // scale changed): what the form places by pixels is placed again.
  Callback<void()> onDpiChanged;

  // What the backend needs.
  Control* HitTest(TwipPoint at) const;  // the control that takes the mouse there, or null
  Pointer PointerAt(TwipPoint at) const;
  std::string TooltipAt(TwipPoint at) const;
  TwipSize MeasureText(const Font& font, std::string_view text) const {
    return toolkit_.MeasureText(font, text, scale_.Dpi());
  }
  NativeForm* Native() const { return native_.get(); }

  // Input from the backend, in twips relative to the form.
  void NativeMouseDown(int button, int shift, TwipPoint at, PixelPoint raw);
  void NativeMouseMove(int buttons, int shift, TwipPoint at, PixelPoint raw);
  void NativeMouseUp(int button, int shift, TwipPoint at, PixelPoint raw);
  // The window lost the mouse (the system's move loop or another window took it): the
  // press is over, and its release will not come.
  void NativeCaptureLost() { ForgetPress(); }
  // Input over a control with a window of its own; at is relative to that control.
  void NativeControlMouseDown(Control& control, int button, int shift, TwipPoint at);
  void NativeControlMouseMove(Control& control, int buttons, int shift, TwipPoint at);
  void NativeControlMouseUp(Control& control, int button, int shift, TwipPoint at);
  void NativeKeyUp(int keyCode, int shift);
  void NativeResized(WindowState state);
  void NativeCloseRequested();
  // The backend learnt the window's dots per inch: when it made the window, or when the
  // system said the scale changed. Labels sized to their text are measured again; the
  // backend then draws everything anew at the new scale.
  void NativeDpiChanged(int dpi);
  // Runs a handler of this form for input that reaches the program beside the form's window
  // (the notification icon's mouse): an unload inside it waits until it returns.
  template <typename Handler>
  void RunHandler(Handler&& handler) {
    HandlerScope scope(*this);
    handler();
  }

  // From the controls.
  void Invalidate(const TwipRect& area);
  void ControlChanged(Control& control);
  void ListBoxChanged(ListBox& list, const ListBoxChange& change);
  void TooltipChanged(Control& control);

 private:
  friend class Frame;
  void Attach(Control& control, Frame* container);
  Control& Adopt(std::unique_ptr<Control> control);
  void DestroyNative();
  static void ScaleChanged(const std::vector<std::unique_ptr<Control>>& controls);
  void ForgetPress() {
    pressed_ = nullptr;
    formPressed_ = false;
  }
  // Counts the handlers of this form that are running, so that an unload inside one of
  // them destroys the window only once they have all returned.
  class HandlerScope {
   public:
    explicit HandlerScope(Form& form) : form_(form) { ++form_.handlerDepth_; }
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    Form& form_;
  };
  static Control* FindIn(const std::vector<std::unique_ptr<Control>>& controls, std::string_view name, int index);
  Control* HitIn(const std::vector<std::unique_ptr<Control>>& controls, TwipPoint at, TwipPoint origin,
                 bool ownWindows) const;
  MouseEvent EventFor(Control* target, int button, int shift, TwipPoint at, PixelPoint raw) const;

  Toolkit& toolkit_;
  std::string name_;
  PixelScale scale_;
  std::vector<std::unique_ptr<Control>> controls_;
  TwipSize clientSize_{};
  std::string caption_;
  Colour backColour_ = 0xFFFFFF;
  StartUpPosition startUp_ = StartUpPosition::SystemDefault;
  bool showInTaskbar_ = true;
  bool keyPreview_ = false;

  std::unique_ptr<NativeForm> native_;
  PlatformProblem loadProblem_;
  bool visible_ = false;
  WindowState windowState_ = WindowState::Normal;
  Form* owner_ = nullptr;
  bool modal_ = false;
  int handlerDepth_ = 0;
  bool unloadPending_ = false;
  bool unloading_ = false;
  Control* pressed_ = nullptr;  // the control that took the press keeps the mouse until release
  bool formPressed_ = false;
};

template <typename T, typename... Args>
T& Frame::Add(Args&&... args) {
  return static_cast<T&>(Adopt(std::make_unique<T>(ControlArgument(std::forward<Args>(args))...)));
}

}  // namespace quellix
