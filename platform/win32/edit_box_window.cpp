/*
 * Keeps a system EDIT and its TextBox in step: differing control text goes into the window, and
 * the user's edits come back as UTF-8.
 */
#include "platform/win32/edit_box_window.hpp"

#include <string>

#include "platform/forms/list_box.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {

EditBoxWindow::EditBoxWindow(Win32Form& form, TextBox& text, int id)
    : SystemControlChild(form, text, L"EDIT", WS_BORDER | ES_AUTOHSCROLL, id), text_(text) {
  // The system's default of 32,767 characters would cut a long title pasted into it.
  if (Hwnd()) SendMessageW(Hwnd(), EM_SETLIMITTEXT, 0, 0);
}

void EditBoxWindow::SyncContent() {
  SyncBackColour(text_.BackColour());
  const std::wstring wanted = Utf8ToWide(text_.Text());
  // Setting equal text again would throw the caret back to the start.
  if (wanted == WindowTextOf(Hwnd())) return;
  // EN_CHANGE arrives inside SetWindowTextW, so the flag needs to cover only that call.
  settingText_ = true;
  SetWindowTextW(Hwnd(), wanted.c_str());
  settingText_ = false;
}

void EditBoxWindow::Command(int code) {
  if (code == EN_CHANGE && !settingText_) text_.TextFromNative(WideToUtf8(WindowTextOf(Hwnd())));
}

}  // namespace quellix::win32
