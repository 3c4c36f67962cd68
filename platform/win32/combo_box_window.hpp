#pragma once
#include "platform/win32/windows_api.hpp"

#include <cstdint>

#include "platform/win32/native_child.hpp"

namespace quellix {
class ComboBox;
}

namespace quellix::win32 {

// A ComboBox as the system's COMBOBOX, a drop-down list or a drop-down with a field to
// type in: it shows the control's items, choice and text, and hands the user's choice and
// typing back to the control. The closed box fills the control's place; the drop-down
// holds a few items below it.
class ComboBoxWindow final : public SystemControlChild {
 public:
  ComboBoxWindow(Win32Form& form, ComboBox& combo, int id);
  void Command(int code) override;
  bool Holds(HWND hwnd) const override;
  // The font at the new scale, and with it the box's height, measured again.
  void Rescaled() override;

 private:
  void SyncContent() override;
  void PlaceWindow(const RECT& place) override;

  ComboBox& combo_;
  bool filled_ = false;
  std::uint64_t itemsRevision_ = 0;  // the control's, when the window was last filled
  bool syncing_ = false;             // our own change of the choice or text, not the user's
};

// Whether hwnd is a drop-down (or the field inside one) whose list is open: its Enter or Esc
// closes the list, and is no key of the form.
bool IsOpenDropDown(HWND hwnd);

}  // namespace quellix::win32
