#pragma once
#include "platform/win32/windows_api.hpp"

#include <string>
#include <vector>

#include "platform/win32/native_child.hpp"

namespace quellix {
class ListBox;
}

namespace quellix::win32 {

// A ListBox as the system's LISTBOX with extended selection: it shows the control's items
// and selection, and hands the user's selection back to the control.
class ListBoxWindow final : public SystemControlChild {
 public:
  ListBoxWindow(Win32Form& form, ListBox& list, int id);
  void Command(int code) override;

 private:
  void SyncContent() override;
  void SyncItems();
  void SyncSelection();

  ListBox& list_;
  std::vector<std::string> items_;  // what the window holds
};

}  // namespace quellix::win32
