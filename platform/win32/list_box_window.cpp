#include "platform/win32/list_box_window.hpp"

#include <algorithm>

#include "platform/forms/list_box.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {

// Flat: a plain border, not the sunken client edge.
ListBoxWindow::ListBoxWindow(Win32Form& form, ListBox& list, int id)
    : SystemControlChild(form, list, L"LISTBOX",
                         WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, id),
      list_(list) {}

void ListBoxWindow::SyncContent() {
  SyncBackColour(list_.BackColour());
  SyncItems();
  SyncSelection();
}

void ListBoxWindow::SyncItems() {
  const HWND hwnd = Hwnd();
  const auto count = static_cast<std::size_t>(list_.ListCount());
  std::size_t same = 0;
  while (same < items_.size() && same < count && items_[same] == list_.Item(static_cast<int>(same))) ++same;
  if (same == items_.size() && same == count) return;
  // A list that grows keeps what it shows and takes the new items at its end; any other
  // change replaces the items from the first that differs.
  SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
  const LRESULT top = SendMessageW(hwnd, LB_GETTOPINDEX, 0, 0);
  if (same == 0) {
    SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
  } else {
    for (std::size_t i = items_.size(); i > same; --i) SendMessageW(hwnd, LB_DELETESTRING, i - 1, 0);
  }
  items_.resize(same);
  for (std::size_t i = same; i < count; ++i) {
    const std::string& text = list_.Item(static_cast<int>(i));
    SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AnsiToWide(text).c_str()));
    items_.push_back(text);
  }
  SendMessageW(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)), 0);
  SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ListBoxWindow::SyncSelection() {
  const HWND hwnd = Hwnd();
  const auto count = static_cast<std::size_t>(list_.ListCount());
  for (std::size_t i = 0; i < count; ++i) {
    const bool wanted = list_.Selected(static_cast<int>(i));
    const bool has = SendMessageW(hwnd, LB_GETSEL, i, 0) > 0;
    if (wanted != has) SendMessageW(hwnd, LB_SETSEL, wanted ? TRUE : FALSE, static_cast<LPARAM>(i));
  }
}

void ListBoxWindow::Command(int code) {
  if (code != LBN_SELCHANGE) return;
  const HWND hwnd = Hwnd();
  const int count = std::min(list_.ListCount(), static_cast<int>(SendMessageW(hwnd, LB_GETCOUNT, 0, 0)));
  for (int i = 0; i < count; ++i) list_.SelectionFromNative(i, SendMessageW(hwnd, LB_GETSEL, i, 0) > 0);
}

}  // namespace quellix::win32
