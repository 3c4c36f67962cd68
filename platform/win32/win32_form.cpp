#include "platform/win32/win32_form.hpp"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/forms/form.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/picture.hpp"
#include "platform/win32/form_painter.hpp"
#include "platform/win32/input_state.hpp"
#include "platform/win32/picture_window.hpp"
#include "platform/win32/text_encoding.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace quellix::win32 {
namespace {

// Borderless and fixed in size. The system menu and minimise box give no frame without a
// caption, but let the taskbar minimise and restore the form.
constexpr DWORD kFormStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kFirstChildId = 1000;

RECT WorkArea() {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  const int n = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(n, 0)));
  return text;
}

bool HasVisibleStyle(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

Colour BackColourOf(const Control& c) {
  switch (c.Kind()) {
    case ControlKind::ListBox:
      return static_cast<const ListBox&>(c).BackColour();
    case ControlKind::TextBox:
      return static_cast<const TextBox&>(c).BackColour();
    case ControlKind::PictureBox:
      return static_cast<const PictureBox&>(c).BackColour();
    default:
      return 0xFFFFFF;
  }
}

}  // namespace

void Win32Form::Register(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // No CS_DBLCLKS: a quick second click is a click of its own. No class cursor or brush:
  // the pointer comes from the control under it, and painting fills the whole area.
  wc.lpfnWndProc = &BoundWindowProc<Win32Form>;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
}

Win32Form::Win32Form(Win32Toolkit& toolkit, Form& form, Form* owner) : toolkit_(toolkit), form_(form) {
  const HWND ownerHwnd = owner ? ToHwnd(owner->Handle()) : nullptr;
  hasOwner_ = ownerHwnd != nullptr;
  const DWORD exStyle = form.ShowInTaskbar() ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  const RECT place = InitialPlace(owner);
  CreateWindowExW(exStyle, kClassName, Utf8ToWide(form.Caption()).c_str(), kFormStyle, place.left, place.top,
                  place.right - place.left, place.bottom - place.top, ownerHwnd, nullptr, toolkit.Instance(), this);
  if (!hwnd_) return;
  toolkit_.FormCreated(*this);
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(toolkit_.BigIcon()));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(toolkit_.SmallIcon()));
  CreateChildren(form.Controls());
  created_ = true;
}

Win32Form::~Win32Form() {
  destroying_ = true;
  tooltips_.reset();
  if (hwnd_) DestroyWindow(hwnd_);  // the child windows go with it
}

RECT Win32Form::InitialPlace(Form* owner) const {
  const TwipScale scale = Scale();
  RECT size{0, 0, TwipsToPixels(form_.ClientSize().width, scale.x), TwipsToPixels(form_.ClientSize().height, scale.y)};
  AdjustWindowRectEx(&size, kFormStyle, FALSE, form_.ShowInTaskbar() ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW);
  const int w = size.right - size.left, h = size.bottom - size.top;
  const RECT work = WorkArea();
  RECT around = work;
  switch (form_.GetStartUpPosition()) {
    case StartUpPosition::OwnerCentre: {
      const HWND ownerHwnd = owner ? ToHwnd(owner->Handle()) : nullptr;
      if (ownerHwnd && IsWindowVisible(ownerHwnd) && !IsIconic(ownerHwnd)) GetWindowRect(ownerHwnd, &around);
      break;
    }
    case StartUpPosition::ScreenCentre:
      break;
    case StartUpPosition::SystemDefault: {
      // A pop-up has no default place of its own: the forms cascade from the top left as
      // overlapped windows would.
      const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
      const int k = toolkit_.NextDefaultPlace() % 8;
      const int left = static_cast<int>(work.left) + step * k, top = static_cast<int>(work.top) + step * k;
      return {left, top, left + w, top + h};
    }
  }
  int left = static_cast<int>(around.left + around.right) / 2 - w / 2;
  int top = static_cast<int>(around.top + around.bottom) / 2 - h / 2;
  // Over an owner near the edge, the form stays on the screen.
  left = std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - w));
  top = std::max(static_cast<int>(work.top), std::min(top, static_cast<int>(work.bottom) - h));
  return {left, top, left + w, top + h};
}

TwipScale Win32Form::Scale() const { return toolkit_.Scale(); }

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
  if (!hwnd_ || destroying_ || !control.HasOwnWindow() || control.Kind() == ControlKind::Frame) return;
  // A control added after the form was loaded gets its window when it is first changed.
  Child* child = FindChild(control);
  if (!child) child = CreateChild(control);
  if (child) Sync(*child);
}

void Win32Form::FocusControl(Control& control) {
  if (Child* child = FindChild(control)) SetFocus(child->hwnd);
}

void Win32Form::RunModalLoop() {
  modalEnded_ = false;
  toolkit_.RunLoop(&modalEnded_);
}

void Win32Form::EndModalLoop() {
  modalEnded_ = true;
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);  // wakes the loop if it waits
}

void Win32Form::PreviewKeyUp(WPARAM key) { form_.NativeKeyUp(static_cast<int>(key), ShiftKeysNow()); }

// Child windows

void Win32Form::CreateChildren(const std::vector<std::unique_ptr<Control>>& controls) {
  // Topmost first: each new child window goes below those made before it.
  for (const auto& c : controls) {
    if (c->Kind() == ControlKind::Frame)
      CreateChildren(static_cast<const Frame&>(*c).Children());
    else if (c->HasOwnWindow())
      CreateChild(*c);
  }
}

Win32Form::Child* Win32Form::CreateChild(Control& control) {
  auto child = std::make_unique<Child>();
  child->control = &control;
  child->id = kFirstChildId + static_cast<int>(children_.size());
  const auto menuId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(child->id));
  constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP;
  switch (control.Kind()) {
    case ControlKind::ListBox:
      // Flat: a plain border, not the sunken client edge.
      child->hwnd = CreateWindowExW(0, L"LISTBOX", nullptr,
                                    kChild | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY |
                                        LBS_NOINTEGRALHEIGHT,
                                    0, 0, 0, 0, hwnd_, menuId, toolkit_.Instance(), nullptr);
      break;
    case ControlKind::TextBox:
      child->hwnd = CreateWindowExW(0, L"EDIT", nullptr, kChild | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, hwnd_,
                                    menuId, toolkit_.Instance(), nullptr);
      break;
    case ControlKind::PictureBox:
      child->picture = std::make_unique<PictureWindow>(*this, static_cast<PictureBox&>(control), hwnd_, child->id);
      child->hwnd = child->picture->Hwnd();
      break;
    default:
      return nullptr;
  }
  if (!child->hwnd) return nullptr;
  if (!child->picture)
    SendMessageW(child->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(toolkit_.Fonts().Get(Font{})), FALSE);
  children_.push_back(std::move(child));
  Child& added = *children_.back();
  Sync(added);
  return &added;
}

Win32Form::Child* Win32Form::FindChild(const Control& control) {
  for (auto& c : children_)
    if (c->control == &control) return c.get();
  return nullptr;
}

Win32Form::Child* Win32Form::FindChild(HWND hwnd) {
  if (!hwnd) return nullptr;
  for (auto& c : children_)
    if (c->hwnd == hwnd) return c.get();
  return nullptr;
}

void Win32Form::Sync(Child& child) {
  Control& control = *child.control;
  const RECT place = Scale().Pixels(control.FormBounds());
  if (!EqualRect(&place, &child.place)) {
    child.place = place;
    SetWindowPos(child.hwnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const Colour back = BackColourOf(control);
  if (!child.brush || back != child.brushColour) {
    child.brush.Reset(CreateSolidBrush(ToColorRef(back)));
    child.brushColour = back;
    InvalidateRect(child.hwnd, nullptr, TRUE);
  }
  if (control.Kind() == ControlKind::ListBox) SyncListBox(child);
  if (control.Kind() == ControlKind::TextBox) SyncTextBox(child);
  if (control.Kind() == ControlKind::PictureBox) InvalidateRect(child.hwnd, nullptr, FALSE);
  const bool shown = control.Shown();
  if (shown != HasVisibleStyle(child.hwnd)) ShowWindow(child.hwnd, shown ? SW_SHOWNA : SW_HIDE);
}

void Win32Form::SyncListBox(Child& child) {
  const auto& list = static_cast<const ListBox&>(*child.control);
  const HWND hwnd = child.hwnd;
  const auto count = static_cast<std::size_t>(list.ListCount());
  std::size_t same = 0;
  while (same < child.items.size() && same < count && child.items[same] == list.Item(static_cast<int>(same))) ++same;
  if (same != child.items.size() || same != count) {
    // A list that grows keeps what it shows and takes the new items at its end; any other
    // change replaces the items from the first that differs.
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    const LRESULT top = SendMessageW(hwnd, LB_GETTOPINDEX, 0, 0);
    if (same == 0) {
      SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
    } else {
      for (std::size_t i = child.items.size(); i > same; --i) SendMessageW(hwnd, LB_DELETESTRING, i - 1, 0);
    }
    child.items.resize(same);
    for (std::size_t i = same; i < count; ++i) {
      const std::string& text = list.Item(static_cast<int>(i));
      SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AnsiToWide(text).c_str()));
      child.items.push_back(text);
    }
    SendMessageW(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)), 0);
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const bool wanted = list.Selected(static_cast<int>(i));
    const bool has = SendMessageW(hwnd, LB_GETSEL, i, 0) > 0;
    if (wanted != has) SendMessageW(hwnd, LB_SETSEL, wanted ? TRUE : FALSE, static_cast<LPARAM>(i));
  }
}

void Win32Form::SyncTextBox(Child& child) {
  const std::wstring wanted = Utf8ToWide(static_cast<const TextBox&>(*child.control).Text());
  if (wanted == TextOf(child.hwnd)) return;
  settingText_ = true;
  SetWindowTextW(child.hwnd, wanted.c_str());
  settingText_ = false;
}

void Win32Form::ChildCommand(HWND hwnd, int code) {
  Child* child = FindChild(hwnd);
  if (!child) return;
  if (child->control->Kind() == ControlKind::ListBox && code == LBN_SELCHANGE) {
    auto& list = static_cast<ListBox&>(*child->control);
    const int count = std::min(list.ListCount(), static_cast<int>(SendMessageW(hwnd, LB_GETCOUNT, 0, 0)));
    for (int i = 0; i < count; ++i) list.SelectionFromNative(i, SendMessageW(hwnd, LB_GETSEL, i, 0) > 0);
  }
  if (child->control->Kind() == ControlKind::TextBox && code == EN_CHANGE && !settingText_)
    static_cast<TextBox&>(*child->control).TextFromNative(WideToUtf8(TextOf(hwnd)));
}

// Tooltips

// Called when the pointer comes over the form or one of its children, so that the tooltip
// control, and the library behind it, exist only once someone points at the form.
void Win32Form::SyncTooltips() {
  std::vector<Tooltips::Tool> tools;
  AddTools(form_.Controls(), tools);
  if (tools.empty() && !tooltips_) return;
  if (!tooltips_) tooltips_ = std::make_unique<Tooltips>(hwnd_);
  tooltips_->Update(std::move(tools));
}

void Win32Form::AddTools(const std::vector<std::unique_ptr<Control>>& controls, std::vector<Tooltips::Tool>& tools) {
  for (const auto& c : controls) {
    if (!c->Shown()) continue;
    if (c->Kind() == ControlKind::Frame) AddTools(static_cast<const Frame&>(*c).Children(), tools);
    if (c->Tooltip().empty()) continue;
    if (c->HasOwnWindow() && c->Kind() != ControlKind::Frame) {
      if (const Child* child = FindChild(*c)) tools.push_back({c.get(), child->hwnd, {}, Utf8ToWide(c->Tooltip())});
    } else if (c->TakesMouse()) {
      tools.push_back({c.get(), nullptr, Scale().Pixels(c->FormBounds()), {}});
    }
  }
}

// Messages

void Win32Form::Detach() { toolkit_.FormDestroyed(*this); }

// Whatever calls into the form returns at once afterwards: a handler may unload the form,
// and this object goes with its window.
LRESULT Win32Form::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (toolkit_.IsBroadcastMessage(msg)) {
    if (toolkit_.AnswersBroadcasts(*this)) toolkit_.TaskbarCreated();
    return 0;
  }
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
      return MouseButton(msg, wp, lp);
    case WM_SETCURSOR:
      return SetPointer(reinterpret_cast<HWND>(wp), lp);
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
      if (const Child* child = FindChild(reinterpret_cast<HWND>(lp)); child && child->brush) {
        const auto dc = reinterpret_cast<HDC>(wp);
        SetBkColor(dc, ToColorRef(child->brushColour));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(child->brush.Get());
      }
      break;
    case WM_COMMAND:
      if (lp) ChildCommand(reinterpret_cast<HWND>(lp), HIWORD(wp));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      if (tooltips_ && tooltips_->IsOwnNotification(*header) && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lp);
        POINT at{0, 0};
        GetCursorPos(&at);
        ScreenToClient(hwnd_, &at);
        tipText_ = Utf8ToWide(form_.TooltipAt(Scale().Twips(at.x, at.y)));
        info->lpszText = tipText_.data();
        info->hinst = nullptr;
        return 0;
      }
      break;
    }
    case WM_ACTIVATE:
      // The focus goes back to the child that had it when the form was left.
      if (LOWORD(wp) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
        return 0;
      }
      if (!HIWORD(wp) && lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_SIZE:
      if (created_ && !destroying_ && (wp == SIZE_MINIMIZED || wp == SIZE_RESTORED)) {
        const WindowState state = wp == SIZE_MINIMIZED ? WindowState::Minimised : WindowState::Normal;
        if (state != reportedState_) {
          reportedState_ = state;
          form_.NativeResized(state);
        }
        return 0;
      }
      break;
    case WM_CLOSE:  // Alt+F4, the taskbar, another program
      if (!destroying_) form_.NativeCloseRequested();
      return 0;
    case WM_SYSCHAR:
      return 0;  // Alt and a letter that nothing takes: no beep
    case WM_SYSCOMMAND:
      // The form has no menu for Alt to open, and Alt with a letter in a child window
      // arrives here as SC_KEYMENU.
      if ((wp & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wp) toolkit_.SessionEnding();
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

void Win32Form::Paint() {
  PaintScope paint(hwnd_);
  const RECT& area = paint.Area();
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return;
  MemoryDc memory(paint.Dc());
  UniqueBitmap bitmap(CreateCompatibleBitmap(paint.Dc(), w, h));
  if (!memory || !bitmap) return;
  SelectedObject selected(memory.Get(), bitmap.Get());
  // The bitmap holds only the area to paint; the origin makes it take form coordinates.
  SetViewportOrgEx(memory.Get(), -area.left, -area.top, nullptr);
  FormPainter(memory.Get(), Scale(), toolkit_.Fonts(), toolkit_.Pictures()).Paint(form_, area);
  SetViewportOrgEx(memory.Get(), 0, 0, nullptr);
  BitBlt(paint.Dc(), area.left, area.top, w, h, memory.Get(), 0, 0, SRCCOPY);
}

LRESULT Win32Form::MouseButton(UINT msg, WPARAM wp, LPARAM lp) {
  // The raw point is the message's own: the notification icon's callback arrives as
  // WM_MOUSEMOVE with the mouse message number where x would be.
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  const TwipPoint at = Scale().Twips(x, y);
  const PixelPoint raw{x, y};
  Form& form = form_;
  switch (msg) {
    case WM_MOUSEMOVE:
      form.NativeMouseMove(ButtonsOf(wp), ShiftKeysOf(wp), at, raw);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetCapture(hwnd_);
      form.NativeMouseDown(ButtonOfMessage(msg), ShiftKeysOf(wp), at, raw);
      break;
    default:
      // The capture goes before the handler runs, so that a dialog or menu that it opens
      // gets the mouse.
      if (ButtonsOf(wp) == 0 && GetCapture() == hwnd_) ReleaseCapture();
      form.NativeMouseUp(ButtonOfMessage(msg), ShiftKeysOf(wp), at, raw);
      break;
  }
  return 0;
}

LRESULT Win32Form::SetPointer(HWND target, LPARAM lp) {
  SyncTooltips();
  if (LOWORD(lp) != HTCLIENT) return DefWindowProcW(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), lp);
  Pointer pointer = toolkit_.ApplicationPointer();
  if (pointer == Pointer::Default) {
    if (target == hwnd_) {
      POINT at{0, 0};
      GetCursorPos(&at);
      ScreenToClient(hwnd_, &at);
      pointer = form_.PointerAt(Scale().Twips(at.x, at.y));
    } else if (const Child* child = FindChild(target)) {
      pointer = child->control->MousePointer();
      if (pointer == Pointer::Default) return FALSE;  // the child's own: the I-beam of an edit
    } else {
      return FALSE;
    }
  }
  SetCursor(toolkit_.CursorFor(pointer));
  return TRUE;
}

}  // namespace quellix::win32
