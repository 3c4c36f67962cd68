#include "platform/win32/win32_toolkit.hpp"

#include <algorithm>

#include "platform/forms/form.hpp"
#include "platform/win32/combo_box_window.hpp"
#include "platform/win32/gdi_objects.hpp"
#include "platform/win32/input_box.hpp"
#include "platform/win32/monitor_scale.hpp"
#include "platform/win32/notify_icon.hpp"
#include "platform/win32/picture_window.hpp"
#include "platform/win32/popup_menu.hpp"
#include "platform/win32/text_encoding.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "platform/win32/win32_form.hpp"
#include "resources/resource_ids.h"

namespace quellix::win32 {
namespace {

// The icon's image of that size at the taskbar's scale: 16, 20, 24 or 32 pixels for the
// small one at 100, 125, 150 and 200 %, which the icon holds each as drawn.
HICON LoadProgramIcon(HINSTANCE instance, int sizeMetric, int dpi) {
  // Icons are square. Shared icons belong to the system's cache and are never destroyed by
  // the program.
  const int size = SystemMetricForDpi(sizeMetric, dpi);
  return static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_QUELLIX), IMAGE_ICON, size, size, LR_SHARED));
}

HWND HwndOf(const Form* form) { return form ? ToHwnd(form->Handle()) : nullptr; }

}  // namespace

Win32Toolkit::Win32Toolkit(FailureTrace& trace)
    : trace_(trace),
      instance_(GetModuleHandleW(nullptr)), systemDpi_(win32::SystemDpi()), pictures_(instance_) {
  formClass_ = Win32Form::Register(instance_);
  pictureClass_ = PictureWindow::Register(instance_);

  bigIcon_ = LoadProgramIcon(instance_, SM_CXICON, systemDpi_);
  smallIcon_ = LoadProgramIcon(instance_, SM_CXSMICON, systemDpi_);
  arrow_ = LoadCursorW(nullptr, IDC_ARROW);
  sizeAll_ = LoadCursorW(nullptr, IDC_SIZEALL);
  hand_ = LoadCursorW(instance_, MAKEINTRESOURCEW(IDC_HAND_POINTER));
  if (!hand_) hand_ = LoadCursorW(nullptr, IDC_HAND);
  taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
}

Win32Toolkit::~Win32Toolkit() = default;

NativeFormResult Win32Toolkit::CreateNativeForm(Form& form, Form* owner) {
  auto native = std::make_unique<Win32Form>(*this, form, owner);
  if (auto problem = native->CreationProblem()) return {nullptr, Traced(trace_, problem, form.Name())};
  return {std::move(native), std::nullopt};
}

TwipSize Win32Toolkit::MeasureText(const Font& font, std::string_view utf8, int dpi) {
  const ScreenDc screen = GetScreenDc();
  if (!screen) return {};
  // The font at the window's scale measures the text as that window draws it.
  const SelectedObject selected = Select(screen.Get(), fonts_.Get(font, dpi));
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);
  const std::wstring text = Utf8ToWide(utf8);
  SIZE size{0, 0};
  if (!text.empty()) GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  const PixelScale scale(dpi);
  return {scale.Twips(static_cast<int>(size.cx)), scale.Twips(static_cast<int>(metrics.tmHeight))};
}

bool Win32Toolkit::IconMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return icon_ && icon_->Answer(hwnd, msg, wp, lp);
}

int Win32Toolkit::PopUpMenu(Form& owner, const Menu& menu) { return ShowPopUpMenu(HwndOf(&owner), menu); }

std::string Win32Toolkit::InputBox(Form* owner, const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
  const auto answer = RunInputBox(instance_, HwndOf(owner), Utf8ToWide(prompt),
                                  Utf8ToWide(title.empty() ? std::string("Quellix") : title), Utf8ToWide(defaultText), trace_);
  TakeKeyUpOfBox();
  if (!answer) return {};
  // List entries are in the ANSI code page, as other programs' window titles are.
  return WideToAnsi(*answer);
}

void Win32Toolkit::MessageBox(Form* owner, const std::string& text) {
  MessageBoxW(HwndOf(owner), Utf8ToWide(text).c_str(), L"Quellix", MB_OK | MB_ICONERROR);
  TakeKeyUpOfBox();
}

bool Win32Toolkit::Ask(Form* owner, const std::string& question) {
  const bool yes =
      MessageBoxW(HwndOf(owner), Utf8ToWide(question).c_str(), L"Quellix", MB_YESNO | MB_ICONQUESTION) == IDYES;
  TakeKeyUpOfBox();
  return yes;
}

// A box closed by the press of Enter or Esc: the key's release comes to the window beneath,
// and is no key of that form (whose Enter would otherwise ask the same again).
void Win32Toolkit::TakeKeyUpOfBox() {
  for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}})
    if (GetKeyState(static_cast<int>(key)) & 0x8000) keyUpTaken_ = key;
}

HCURSOR Win32Toolkit::CursorFor(Pointer pointer) const {
  switch (pointer) {
    case Pointer::SizeAll:
      return sizeAll_;
    case Pointer::Hand:
      return hand_;
    case Pointer::Default:
    case Pointer::Arrow:
      break;
  }
  return arrow_;
}

void Win32Toolkit::SetApplicationPointer(Pointer pointer) {
  applicationPointer_ = pointer;
  // While a window holds the mouse the system asks for no pointer, so it is set now; the
  // default is worked out again by the window under the pointer.
  POINT at{0, 0};
  GetCursorPos(&at);
  const HWND under = WindowFromPoint(at);
  if (pointer != Pointer::Default) {
    SetCursor(CursorFor(pointer));
  } else if (under && GetWindowThreadProcessId(under, nullptr) == GetCurrentThreadId()) {
    const auto hit = static_cast<WORD>(SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)));
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, WM_MOUSEMOVE));
  }
}

void Win32Toolkit::DoEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that waits outside
      return;
    }
    Dispatch(msg);
  }
}

int Win32Toolkit::RunMainLoop() {
  if (ended_ || forms_.empty()) return 0;
  mainLoopRunning_ = true;
  const int code = RunLoop(nullptr);
  mainLoopRunning_ = false;
  return code;
}

int Win32Toolkit::RunLoop(const bool* done) {
  MSG msg;
  while (!done || !*done) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) return 0;
    if (got == 0) {
      if (done) PostQuitMessage(static_cast<int>(msg.wParam));
      return static_cast<int>(msg.wParam);
    }
    Dispatch(msg);
  }
  return 0;
}

void Win32Toolkit::EndEventLoops() {
  ended_ = true;
  PostQuitMessage(0);
}

void Win32Toolkit::Dispatch(MSG& msg) {
  // Thread messages are nobody's here, except a timer that carries its own procedure.
  if (!msg.hwnd && !(msg.message == WM_TIMER && msg.lParam)) return;
  // Enter or Esc in an open drop-down closes its list; the key's release is then no key of
  // the form (OK, Annulla). Any other key's press forgets a release that never came.
  if (msg.message == WM_KEYDOWN)
    keyUpTaken_ = (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) && IsOpenDropDown(msg.hwnd) ? msg.wParam : 0;
  if (msg.message == WM_KEYUP && keyUpTaken_ && msg.wParam == keyUpTaken_) {
    keyUpTaken_ = 0;
  } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
    // The form may unload itself; the message still goes to its window, which is then gone.
    if (Win32Form* form = FormOf(msg.hwnd)) form->PreviewKeyUp(msg.wParam);
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

Win32Form* Win32Toolkit::FormOf(HWND hwnd) const {
  if (!hwnd) return nullptr;
  const HWND root = GetAncestor(hwnd, GA_ROOT);
  for (Win32Form* f : forms_)
    if (f->Hwnd() == root) return f;
  return nullptr;
}

void Win32Toolkit::FormCreated(Win32Form& form) { forms_.push_back(&form); }

void Win32Toolkit::FormDestroyed(Win32Form& form) {
  const auto before = forms_.size();
  std::erase(forms_, &form);
  if (forms_.size() != before && forms_.empty() && mainLoopRunning_) PostQuitMessage(0);
}

bool Win32Toolkit::AnswersBroadcasts(const Win32Form& form) const {
  for (const Win32Form* f : forms_)
    if (!f->HasOwner()) return f == &form;
  return !forms_.empty() && forms_.front() == &form;
}

void Win32Toolkit::TaskbarCreated() {
  if (onTaskbarCreated) onTaskbarCreated();
}

void Win32Toolkit::SessionEnding() {
  if (sessionEnded_) return;
  sessionEnded_ = true;
  if (onSessionEnding) onSessionEnding();
}

}  // namespace quellix::win32
