#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/window_binding.hpp"

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/toolkit.hpp"
#include "platform/win32/gdi_objects.hpp"
#include "platform/win32/pixel_geometry.hpp"
#include "platform/win32/tooltips.hpp"

namespace quellix::win32 {

class PictureWindow;
class Win32Toolkit;

// The window of one form: a borderless pop-up that draws the form's own controls and holds
// a child window for each list box, text box and picture box. It turns the system's input
// into the form's Native* calls; every rule of behaviour lives in the form.
class Win32Form final : public NativeForm {
 public:
  static constexpr const wchar_t* kClassName = L"QuellixForm";
  static void Register(HINSTANCE instance);

  Win32Form(Win32Toolkit& toolkit, Form& form, Form* owner);
  ~Win32Form() override;

  // NativeForm
  WindowHandle Handle() const override;
  void SetVisible(bool visible) override;
  void Focus() override;
  void SetCaption(const std::string& caption) override;
  void SetWindowState(WindowState state) override;
  void SetEnabled(bool enabled) override;
  void Invalidate(const TwipRect& area) override;
  void ControlChanged(Control& control) override;
  void FocusControl(Control& control) override;
  void RunModalLoop() override;
  void EndModalLoop() override;

  HWND Hwnd() const { return hwnd_; }
  Form& GetForm() const { return form_; }
  Win32Toolkit& Kit() const { return toolkit_; }
  TwipScale Scale() const;
  bool HasOwner() const { return hasOwner_; }
  // A key went up in the form or one of its child windows; the form sees it first.
  void PreviewKeyUp(WPARAM key);

 private:
  // A control with a window of its own, and what the window shows now.
  struct Child {
    Control* control = nullptr;
    HWND hwnd = nullptr;
    int id = 0;
    std::unique_ptr<PictureWindow> picture;
    UniqueBrush brush;
    Colour brushColour = 0;
    RECT place{};
    std::vector<std::string> items;  // what the list box holds
  };

  friend LRESULT CALLBACK BoundWindowProc<Win32Form>(HWND, UINT, WPARAM, LPARAM);
  void Detach();
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  RECT InitialPlace(Form* owner) const;
  void CreateChildren(const std::vector<std::unique_ptr<Control>>& controls);
  Child* CreateChild(Control& control);
  Child* FindChild(const Control& control);
  Child* FindChild(HWND hwnd);
  void Sync(Child& child);
  void SyncListBox(Child& child);
  void SyncTextBox(Child& child);
  void SyncTooltips();
  void AddTools(const std::vector<std::unique_ptr<Control>>& controls, std::vector<Tooltips::Tool>& tools);
  void Paint();
  LRESULT MouseButton(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT SetPointer(HWND target, LPARAM lp);
  void ChildCommand(HWND child, int code);

  Win32Toolkit& toolkit_;
  Form& form_;
  HWND hwnd_ = nullptr;
  bool hasOwner_ = false;
  bool created_ = false;      // construction is over: the form may hear of sizes
  bool destroying_ = false;   // the destructor runs: the form hears nothing more
  bool modalEnded_ = false;
  bool minimisedWhenShown_ = false;
  bool settingText_ = false;  // our own change of an edit's text, not the user's
  WindowState reportedState_ = WindowState::Normal;
  HWND lastFocus_ = nullptr;  // the child that had the focus when the form was deactivated
  std::vector<std::unique_ptr<Child>> children_;
  std::unique_ptr<Tooltips> tooltips_;
  std::wstring tipText_;
};

}  // namespace quellix::win32
