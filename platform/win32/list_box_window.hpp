#pragma once
#include "platform/win32/windows_api.hpp"

#include <span>

#include "platform/win32/native_child.hpp"

namespace quellix {
class ListBox;
struct ListBoxChange;
}  // namespace quellix

namespace quellix::win32 {

// A ListBox as the system's LISTBOX with extended selection: it shows the control's items
// and selection, and hands the user's selection back to the control. It keeps no copy of
// the items: it is filled when it is made, and then follows each change the control
// reports, touching only the items that the change names.
class ListBoxWindow final : public SystemControlChild {
 public:
  ListBoxWindow(Win32Form& form, ListBox& list, int id);
  void Command(int code) override;
  void Follow(const ListBoxChange& change);

 private:
  void SyncContent() override;
  // Every item anew, with its selection; the top item stays when keepTop.
  void Refill(bool keepTop);
  void Append(int first);
  void Remove(std::span<const int> removed);

  ListBox& list_;
};

}  // namespace quellix::win32
