#include "platform/win32/list_box_window.hpp"

#include <algorithm>
#include <vector>

#include "platform/forms/list_box.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

// The list box draws nothing while items change, keeps the item at its top where it can,
// and is drawn once afterwards.
class QuietChange {
 public:
  explicit QuietChange(HWND hwnd, bool keepTop = true) : hwnd_(hwnd) {
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    if (keepTop) top_ = SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0);
  }
  ~QuietChange() {
    if (top_ >= 0) SendMessageW(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(top_), 0);
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  QuietChange(const QuietChange&) = delete;
  QuietChange& operator=(const QuietChange&) = delete;

 private:
  HWND hwnd_;
  LRESULT top_ = -1;
};

void AddStrings(HWND hwnd, const ListBox& list, int first) {
  const int count = list.ListCount();
  if (count - first > 1) {
    // Room for all of them at once, rather than a little more at every item.
    std::size_t bytes = 0;
    for (int i = first; i < count; ++i) bytes += (list.Item(i).size() + 1) * sizeof(wchar_t);
    SendMessageW(hwnd, LB_INITSTORAGE, static_cast<WPARAM>(count - first), static_cast<LPARAM>(bytes));
  }
  for (int i = first; i < count; ++i)
    SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AnsiToWide(list.Item(i)).c_str()));
}

}  // namespace

// Flat: a plain border, not the sunken client edge.
ListBoxWindow::ListBoxWindow(Win32Form& form, ListBox& list, int id)
    : SystemControlChild(form, list, L"LISTBOX",
                         WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, id),
      list_(list) {
  if (Hwnd() && list_.ListCount() > 0) Refill(false);
}

void ListBoxWindow::SyncContent() { SyncBackColour(list_.BackColour()); }

void ListBoxWindow::Follow(const ListBoxChange& change) {
  const HWND hwnd = Hwnd();
  switch (change.kind) {
    case ListBoxChange::Kind::Replaced:
      Refill(false);
      break;
    case ListBoxChange::Kind::Appended:
      Append(change.first);
      break;
    case ListBoxChange::Kind::Removed:
      Remove(change.removed);
      break;
    case ListBoxChange::Kind::Selection:
      SendMessageW(hwnd, LB_SETSEL, list_.Selected(change.first) ? TRUE : FALSE, change.first);
      break;
  }
}

void ListBoxWindow::Refill(bool keepTop) {
  const HWND hwnd = Hwnd();
  QuietChange quiet(hwnd, keepTop);
  SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
  AddStrings(hwnd, list_, 0);
  for (int i = 0; i < list_.ListCount(); ++i)
    if (list_.Selected(i)) SendMessageW(hwnd, LB_SETSEL, TRUE, i);
}

void ListBoxWindow::Append(int first) {
  const HWND hwnd = Hwnd();
  QuietChange quiet(hwnd);
  AddStrings(hwnd, list_, first);
}

void ListBoxWindow::Remove(std::span<const int> removed) {
  // One message for each item that goes, each moving the items below it; when more go
  // than stay, filling the window anew with those that stay costs less.
  if (removed.size() > static_cast<std::size_t>(list_.ListCount())) return Refill(true);
  const HWND hwnd = Hwnd();
  QuietChange quiet(hwnd);
  for (auto i = removed.rbegin(); i != removed.rend(); ++i) SendMessageW(hwnd, LB_DELETESTRING, *i, 0);
}

void ListBoxWindow::Command(int code) {
  if (code == LBN_DBLCLK) return list_.DoubleClickFromNative();
  if (code != LBN_SELCHANGE) return;
  // The whole selection in one message, and one walk over the items.
  const HWND hwnd = Hwnd();
  const LRESULT count = SendMessageW(hwnd, LB_GETSELCOUNT, 0, 0);
  std::vector<int> selected(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
  if (!selected.empty()) {
    const LRESULT got = SendMessageW(hwnd, LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
    selected.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, count)));
  }
  list_.SelectionFromNative(selected);
}

}  // namespace quellix::win32
