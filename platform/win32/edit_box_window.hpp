#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/native_child.hpp"

namespace quellix {
class TextBox;
}

namespace quellix::win32 {

// A TextBox as the system's EDIT: it shows the control's text and hands the user's
// changes back to the control.
class EditBoxWindow final : public NativeChild {
 public:
  EditBoxWindow(Win32Form& form, TextBox& text, int id);
  HWND Hwnd() const override { return window_.Get(); }
  void Command(int code) override;
  HBRUSH Colours(HDC dc) override { return back_.Paint(dc); }

 private:
  void SyncContent() override;

  TextBox& text_;
  UniqueWindow window_;
  BackBrush back_;
  bool settingText_ = false;  // our own change of the text, not the user's
};

}  // namespace quellix::win32
