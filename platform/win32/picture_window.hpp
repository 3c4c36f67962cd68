#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/window_binding.hpp"

namespace quellix {
class PictureBox;
}

namespace quellix::win32 {

class Win32Form;

// The window of a PictureBox: its picture on its back colour, and its mouse input for the
// form. A press keeps the mouse until the release, wherever the pointer goes meanwhile.
class PictureWindow {
 public:
  static constexpr const wchar_t* kClassName = L"QuellixPictureBox";
  static void Register(HINSTANCE instance);

  PictureWindow(Win32Form& form, PictureBox& control, HWND parent, int id);
  ~PictureWindow();
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }

 private:
  friend LRESULT CALLBACK BoundWindowProc<PictureWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  void Detach() {}
  void Paint();

  Win32Form& form_;
  PictureBox& control_;
  HWND hwnd_ = nullptr;
};

}  // namespace quellix::win32
