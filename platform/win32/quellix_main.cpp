// Quellix.exe: reads the list file from the program folder, runs a find-and-close pass
// at start and at every click on its window, and shows the running count.
#include <windows.h>

#include <exception>
#include <memory>

#include "app/pass_session.hpp"
#include "platform/win32/program_folder.hpp"
#include "platform/win32/text_encoding.hpp"
#include "platform/win32/win32_ansi_text.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "platform/win32/win32_file_store.hpp"

namespace quellix::win32 {
namespace {

void ShowError(HWND owner, const std::string& message) {
  MessageBoxW(owner, Utf8ToWide(message).c_str(), L"Quellix", MB_OK | MB_ICONERROR);
}

// The program's one window, bound to its HWND when the window is created.
class StatusWindow {
 public:
  explicit StatusWindow(PassSession& session) : session_(session) {}

  // Passes this object as the creation parameter, so that Thunk can tie it to the window before
  // CreateWindowExW returns.
  bool Create(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &StatusWindow::Thunk;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour index stands in for a brush when one is added to it, which keeps index 0
    // apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"QuellixStatus";
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"Quellix!", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                            CW_USEDEFAULT, CW_USEDEFAULT, 360, 110, nullptr, nullptr, instance, this);
    return hwnd_ != nullptr;
  }
  HWND Handle() const { return hwnd_; }

  // Runs one pass and keeps its text for the next WM_PAINT. The background is erased as well,
  // because the text is drawn transparently and would otherwise land on top of the old one.
  void Pass() {
    status_ = Utf8ToWide(session_.Pass());
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

 private:
  static LRESULT CALLBACK Thunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<StatusWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      // Set here because further messages arrive during creation, and Handle uses hwnd_ for them.
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<StatusWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Some messages come before WM_NCCREATE, when no object is stored yet.
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    try {
      return self->Handle(msg, wp, lp);
    } catch (const std::exception&) {
      return DefWindowProcW(hwnd, msg, wp, lp);
    }
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_LBUTTONUP:
        Pass();
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as drawn; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd_, &ps);
        RECT r;
        GetClientRect(hwnd_, &r);
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, status_.c_str(), static_cast<int>(status_.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd_, &ps);
        return 0;
      }
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
  }

  PassSession& session_;
  HWND hwnd_ = nullptr;
  std::wstring status_;
};

// The locals are declared in order of dependence: the session uses the three services and the
// window refers to the session, so each is destroyed before what it uses.
int Run(HINSTANCE instance) {
  Win32Desktop desktop;
  Win32AnsiText ansi;
  Win32FileStore files;
  PassSession session(desktop, ansi, files, ProgramFilePath(kListFileName));
  // A failed load is reported without an owner, as no window exists yet, and the program then
  // carries on.
  if (auto message = session.LoadLists()) ShowError(nullptr, *message);

  StatusWindow window(session);
  if (!window.Create(instance)) return 1;
  ShowWindow(window.Handle(), SW_SHOWNORMAL);
  // The first pass runs once the window is shown but before the message loop, so clicks wait until
  // it has ended.
  window.Pass();

  MSG msg;
  // WM_QUIT, posted when the window is destroyed, gives 0 and an error gives -1; both end the
  // loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace
}  // namespace quellix::win32

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return quellix::win32::Run(instance); }
