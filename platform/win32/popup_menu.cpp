#include "platform/win32/popup_menu.hpp"

#include "platform/forms/menu.hpp"
#include "platform/win32/text_encoding.hpp"
#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {

int ShowPopUpMenu(HWND owner, const Menu& menu) {
  const UniqueHandle<ClosedBy<HMENU, DestroyMenu>> popup(CreatePopupMenu());
  if (!popup) return -1;
  const auto& items = menu.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Command ids are the index plus one: TrackPopupMenu returns 0 for "nothing chosen".
    const auto id = static_cast<UINT_PTR>(i + 1);
    if (items[i].IsSeparator()) {
      AppendMenuW(popup.Get(), MF_SEPARATOR, id, nullptr);
      continue;
    }
    const UINT flags = MF_STRING | (items[i].checked ? MF_CHECKED : MF_UNCHECKED);
    AppendMenuW(popup.Get(), flags, id, Utf8ToWide(items[i].caption).c_str());
    if (items[i].isDefault) SetMenuDefaultItem(popup.Get(), static_cast<UINT>(id), FALSE);
  }
  // Without this the menu of a notification icon stays open when the user clicks
  // elsewhere; the WM_NULL afterwards lets the next click on the icon work.
  SetForegroundWindow(owner);
  POINT at{0, 0};
  GetCursorPos(&at);
  const BOOL chosen = TrackPopupMenu(popup.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0,
                                     owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
  return chosen > 0 ? static_cast<int>(chosen) - 1 : -1;
}

}  // namespace quellix::win32
