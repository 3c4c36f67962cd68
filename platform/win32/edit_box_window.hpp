#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/native_child.hpp"

namespace quellix {
class TextBox;
}

namespace quellix::win32 {

// A TextBox as the system's EDIT: it shows the control's text and hands the user's
// changes back to the control.
class EditBoxWindow final : public SystemControlChild {
 public:
  EditBoxWindow(Win32Form& form, TextBox& text, int id);
  void Command(int code) override;

 private:
  void SyncContent() override;

  TextBox& text_;
  bool settingText_ = false;  // our own change of the text, not the user's
};

}  // namespace quellix::win32
