#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/native_child.hpp"
#include "platform/win32/window_binding.hpp"

namespace quellix {
class PictureBox;
}

namespace quellix::win32 {

// The window of a PictureBox: its picture on its back colour, and its mouse input for the
// form. A press keeps the mouse until the release, wherever the pointer goes meanwhile.
class PictureWindow final : public NativeChild {
 public:
  static constexpr const wchar_t* kClassName = L"QuellixPictureBox";
  static PlatformProblem Register(HINSTANCE instance);

  PictureWindow(Win32Form& form, PictureBox& control, int id);
  ~PictureWindow() override;

  HWND Hwnd() const override { return hwnd_; }

 private:
  friend LRESULT CALLBACK BoundWindowProc<PictureWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  void Detach() {}
  FailureTrace& Trace() const;
  void SyncContent() override { InvalidateRect(hwnd_, nullptr, FALSE); }
  void Paint(HDC dc);

  PictureBox& picture_;
  HWND hwnd_ = nullptr;
};

}  // namespace quellix::win32
