#include "platform/win32/combo_box_window.hpp"

#include <algorithm>
#include <string>

#include "platform/forms/combo_box.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

// The drop-down shows this many items before it scrolls.
constexpr int kDroppedItems = 8;

DWORD StyleOf(ComboBox::Style style) {
  return WS_VSCROLL | (style == ComboBox::Style::List ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL);
}

int HeightOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r.bottom - r.top;
}

}  // namespace

ComboBoxWindow::ComboBoxWindow(Win32Form& form, ComboBox& combo, int id)
    : SystemControlChild(form, combo, L"COMBOBOX", StyleOf(combo.GetStyle()), id), combo_(combo) {}

bool ComboBoxWindow::Holds(HWND hwnd) const {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return hwnd && GetComboBoxInfo(Hwnd(), &info) && (hwnd == info.hwndItem || hwnd == info.hwndList);
}

void ComboBoxWindow::Rescaled() {
  SetFont();
  ForgetPlace();
}

// The system keeps a combo box's window as tall as the closed box, which its selection
// field's height sets, and takes the height it is given for the box and its drop-down
// together. The field is made as tall as the place leaves it beside the box's edges.
void ComboBoxWindow::PlaceWindow(const RECT& place) {
  const HWND hwnd = Hwnd();
  const int width = place.right - place.left;
  const int closed = place.bottom - place.top;
  const auto dropped = [&] {
    const auto item = static_cast<int>(SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0));
    return closed + kDroppedItems * std::max(item, 1) + 2;
  };
  SetWindowPos(hwnd, nullptr, place.left, place.top, width, dropped(), SWP_NOZORDER | SWP_NOACTIVATE);
  // The field's height as the system reads it back need not be the one it was given (Wine
  // adds its border to the one given): each try corrects the last by what the box missed.
  auto field = static_cast<int>(SendMessageW(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  int now = HeightOf(hwnd);
  for (int tries = 0; tries < 3 && now != closed; ++tries) {
    field = std::max(field + closed - now, 1);
    SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    now = HeightOf(hwnd);
  }
  SetWindowPos(hwnd, nullptr, place.left, place.top, width, dropped(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBoxWindow::SyncContent() {
  SyncBackColour(combo_.BackColour());
  const HWND hwnd = Hwnd();
  syncing_ = true;
  if (!filled_ || itemsRevision_ != combo_.ItemsRevision()) {
    SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
    for (const auto& item : combo_.Items())
      SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(item).c_str()));
    filled_ = true;
    itemsRevision_ = combo_.ItemsRevision();
  }
  const int index = combo_.ListIndex();
  if (SendMessageW(hwnd, CB_GETCURSEL, 0, 0) != index) SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // A drop-down list shows its chosen item; a field shows the text, which may be any.
  if (combo_.GetStyle() == ComboBox::Style::Editable) {
    const std::wstring wanted = Utf8ToWide(combo_.Text());
    if (wanted != WindowTextOf(hwnd)) SetWindowTextW(hwnd, wanted.c_str());
  }
  syncing_ = false;
}

void ComboBoxWindow::Command(int code) {
  if (syncing_) return;
  const HWND hwnd = Hwnd();
  // On a choice in the drop-down, the field still holds the text before it: the control
  // takes the chosen item's.
  if (code == CBN_SELCHANGE)
    combo_.SelectionFromNative(static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0)));
  else if (code == CBN_EDITCHANGE)
    combo_.TextFromNative(WideToUtf8(WindowTextOf(hwnd)));
}

bool IsOpenDropDown(HWND hwnd) {
  for (HWND at = hwnd; at; at = GetParent(at)) {
    wchar_t name[16] = L"";
    GetClassNameW(at, name, 16);
    if (lstrcmpiW(name, L"ComboBox") == 0) return SendMessageW(at, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (!(GetWindowLongW(at, GWL_STYLE) & WS_CHILD)) return false;
  }
  return false;
}

}  // namespace quellix::win32
