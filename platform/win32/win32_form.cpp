#include "platform/win32/win32_form.hpp"

#include "platform/forms/form.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/win32/buffered_paint.hpp"
#include "platform/win32/control_place_answer.hpp"
#include "platform/win32/form_painter.hpp"
#include "platform/win32/form_placement.hpp"
#include "platform/win32/list_box_window.hpp"
#include "platform/win32/monitor_scale.hpp"
#include "platform/win32/text_encoding.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace quellix::win32 {
namespace {

// Borderless and fixed in size. The system menu and minimise box give no frame without a
// caption, but let the taskbar minimise and restore the form.
constexpr DWORD kFormStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
DWORD ExStyleOf(const Form& form) { return form.ShowInTaskbar() ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW; }
// WM_SYSCOMMAND's command in its wParam; the low four bits are the system's own.
constexpr WPARAM kSysCommandMask = 0xFFF0;

}  // namespace

PlatformProblem Win32Form::Register(HINSTANCE instance) {
  // No CS_DBLCLKS: a quick second click is a click of its own. No class cursor: the
  // pointer comes from the control under it.
  return RegisterBoundClass<Win32Form>(instance, kClassName);
}

Win32Form::Win32Form(Win32Toolkit& toolkit, Form& form, Form* owner)
    : toolkit_(toolkit), form_(form), dpi_(form.Dpi()) {
  if (toolkit_.FormClassProblem()) {
    problem_ = toolkit_.FormClassProblem();
    return;
  }
  const HWND ownerHwnd = owner ? ToHwnd(owner->Handle()) : nullptr;
  hasOwner_ = ownerHwnd != nullptr;
  const DWORD exStyle = ExStyleOf(form);
  const int cascadeStep =
      form.GetStartUpPosition() == StartUpPosition::SystemDefault ? toolkit_.NextDefaultPlace() : 0;
  const RECT place = InitialFormPlace(form, ownerHwnd, kFormStyle, exStyle, Scale(), cascadeStep);
  CreateWindowExW(exStyle, kClassName, Utf8ToWide(form.Caption()).c_str(), kFormStyle, place.left, place.top,
                  place.right - place.left, place.bottom - place.top, ownerHwnd, nullptr, toolkit.Instance(), this);
  if (!hwnd_) {
    problem_ = WindowCreationError();
    return;
  }
  toolkit_.FormCreated(*this);
  // Made at the system's scale, the window may be on a monitor at another: it takes that
  // one's, and its size there, before anything inside it is made.
  if (const int dpi = WindowDpi(hwnd_); dpi != dpi_) TakeScale(dpi, nullptr);
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(toolkit_.BigIcon()));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(toolkit_.SmallIcon()));
  // A form without the windows of its controls cannot be used: it fails as a whole.
  problem_ = children_.CreateFor(form.Controls());
  created_ = problem_ == std::nullopt;
}

Win32Form::~Win32Form() {
  destroying_ = true;
  // The windows inside go first, each with its own object, then the form's.
  tooltips_.Destroy();
  children_.Clear();
  if (hwnd_) DestroyWindow(hwnd_);
}

TwipScale Win32Form::Scale() const { return {form_.Scale()}; }

WindowHandle Win32Form::Handle() const { return FromHwnd(hwnd_); }

void Win32Form::SetVisible(bool visible) {
  if (!hwnd_) return;
  if (visible) {
    ShowWindow(hwnd_, minimisedWhenShown_ ? SW_SHOWMINIMIZED : SW_SHOW);
    minimisedWhenShown_ = false;
  } else {
    ShowWindow(hwnd_, SW_HIDE);
  }
}

void Win32Form::Focus() {
  if (!hwnd_) return;
  SetForegroundWindow(hwnd_);
  const HWND focus = GetFocus();
  if (focus != hwnd_ && !IsChild(hwnd_, focus)) SetFocus(hwnd_);
}

void Win32Form::SetCaption(const std::string& caption) {
  if (hwnd_) SetWindowTextW(hwnd_, Utf8ToWide(caption).c_str());
}

void Win32Form::SetWindowState(WindowState state) {
  if (!hwnd_) return;
  if (!IsWindowVisible(hwnd_)) {
    minimisedWhenShown_ = state == WindowState::Minimised;
    return;
  }
  if (state == WindowState::Minimised && !IsIconic(hwnd_)) ShowWindow(hwnd_, SW_MINIMIZE);
  if (state == WindowState::Normal && IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
}

void Win32Form::SetEnabled(bool enabled) {
  if (hwnd_) EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

void Win32Form::Invalidate(const TwipRect& area) {
  if (!hwnd_) return;
  const RECT r = Scale().PixelsOutward(area);
  InvalidateRect(hwnd_, &r, FALSE);
}

void Win32Form::ControlChanged(Control& control) {
  if (hwnd_ && !destroying_) children_.Sync(control);
}

void Win32Form::ListBoxChanged(ListBox& list, const ListBoxChange& change) {
  if (!hwnd_ || destroying_) return;
  if (ListBoxWindow* window = children_.Find(list))
    window->Follow(change);
  else
    children_.Sync(list);  // its window is made now, and filled whole
}

void Win32Form::TooltipChanged(Control&) {
  if (hwnd_ && !destroying_) tooltips_.ControlsChanged();
}

void Win32Form::FocusControl(Control& control) {
  if (const NativeChild* child = children_.Find(control)) SetFocus(child->Hwnd());
}

void Win32Form::RunModalLoop() {
  modalEnded_ = false;
  toolkit_.RunLoop(&modalEnded_);
}

void Win32Form::EndModalLoop() {
  modalEnded_ = true;
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);  // wakes the loop if it waits
}

void Win32Form::Detach() { toolkit_.FormDestroyed(*this); }

FailureTrace& Win32Form::Trace() const { return toolkit_.Trace(); }

void Win32Form::Paint() {
  PaintBuffered(hwnd_, [this](HDC dc, const RECT& area) {
    FormPainter(dc, Scale(), toolkit_.Fonts(), toolkit_.Pictures()).Paint(form_, area);
  });
}

// The focus goes back to the child that had it when the form was left.
LRESULT Win32Form::Activated(WPARAM wp, LPARAM lp) {
  if (LOWORD(wp) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
    return 0;
  }
  if (!HIWORD(wp) && lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_)) {
    SetFocus(lastFocus_);
    return 0;
  }
  return DefWindowProcW(hwnd_, WM_ACTIVATE, wp, lp);
}

// Minimised or restored by the taskbar or the program: the form hears of each change once.
bool Win32Form::Resized(WPARAM wp) {
  if (!created_ || destroying_ || (wp != SIZE_MINIMIZED && wp != SIZE_RESTORED)) return false;
  const WindowState state = wp == SIZE_MINIMIZED ? WindowState::Minimised : WindowState::Normal;
  if (state != reportedState_) {
    reportedState_ = state;
    form_.NativeResized(state);
  }
  return true;
}

void Win32Form::TakeScale(int dpi, const RECT* suggested) {
  dpi_ = dpi;
  form_.NativeDpiChanged(dpi);
  // The suggested corner, and the size that the form's twips give at the new scale (the
  // suggestion scales the old size, which its rounding may leave a pixel off).
  const SIZE size = FormWindowSize(form_, kFormStyle, ExStyleOf(form_), Scale());
  SetWindowPos(hwnd_, nullptr, suggested ? suggested->left : 0, suggested ? suggested->top : 0, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (suggested ? 0 : SWP_NOMOVE));
}

void Win32Form::DpiChanged(int dpi, const RECT& suggested) {
  if (!created_ || destroying_) return;
  TakeScale(dpi, &suggested);
  children_.Rescaled();
  tooltips_.Rescaled();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// Whatever calls into the form returns at once afterwards: a handler may unload the form,
// and this object goes with its window.
LRESULT Win32Form::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (toolkit_.IsBroadcastMessage(msg)) {
    if (toolkit_.AnswersBroadcasts(*this)) toolkit_.TaskbarCreated();
    return 0;
  }
  if (toolkit_.IconMessage(hwnd_, msg, wp, lp)) return 0;
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills everything, from a memory bitmap
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return input_.Mouse(msg, wp, lp);
    case WM_CAPTURECHANGED:
      if (!destroying_) input_.CaptureChanged(reinterpret_cast<HWND>(lp));
      return 0;
    case WM_SETCURSOR:
      tooltips_.PointerCame();
      return input_.SetPointer(reinterpret_cast<HWND>(wp), lp);
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:  // a drop-down list's field
      if (NativeChild* child = children_.Find(reinterpret_cast<HWND>(lp)))
        if (const HBRUSH brush = child->Colours(reinterpret_cast<HDC>(wp)))
          return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_COMMAND:
      if (NativeChild* child = children_.Find(reinterpret_cast<HWND>(lp))) child->Command(HIWORD(wp));
      return 0;
    case WM_NOTIFY:
      if (tooltips_.AnswerNotification(*reinterpret_cast<NMHDR*>(lp))) return 0;
      break;
    case WM_ACTIVATE:
      return Activated(wp, lp);
    case WM_SIZE:
      if (Resized(wp)) return 0;
      break;
    case WM_CLOSE:  // Alt+F4, the taskbar, another program
      if (!destroying_) form_.NativeCloseRequested();
      return 0;
    case WM_SYSCHAR:
      return 0;  // Alt and a letter that nothing takes: no beep
    case WM_SYSCOMMAND:
      // The form has no menu for Alt to open, and Alt with a letter in a child window
      // arrives here as SC_KEYMENU.
      if ((wp & kSysCommandMask) == SC_KEYMENU) return 0;
      break;
    case WM_DPICHANGED:  // the new scale in the low word, the suggested window rectangle
      if (lp) DpiChanged(LOWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_COPYDATA:  // another program asks where a control lies (the end-to-end tests)
      if (toolkit_.AnswersControlPlaces()) return AnswerControlPlace(hwnd_, form_, Scale(), wp, lp);
      break;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wp) toolkit_.SessionEnding();
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace quellix::win32
