#include "platform/win32/tooltips.hpp"

#include <commctrl.h>

#include "platform/forms/form.hpp"
#include "platform/win32/child_windows.hpp"
#include "platform/win32/common_controls.hpp"
#include "platform/win32/text_encoding.hpp"
#include "platform/win32/win32_form.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace quellix::win32 {
namespace {

// The tooltip control knows a tool by hwnd and uId together, so adding and deleting both build the
// record here. For a control without a window the control's address serves as a unique id.
TTTOOLINFOW ToolInfo(HWND form, HWND window, const Control* control) {
  // The common controls before version 6 refuse the later, longer record.
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = form;
  info.uFlags = window ? TTF_IDISHWND : 0;
  info.uId = window ? reinterpret_cast<UINT_PTR>(window) : reinterpret_cast<UINT_PTR>(control);
  return info;
}

}  // namespace

void Tooltips::PointerCame() {
  if (pointedAt_) return;
  pointedAt_ = true;
  ControlsChanged();
}

void Tooltips::ControlsChanged() {
  if (!pointedAt_) return;
  std::vector<Tool> tools;
  AddTools(window_.GetForm().Controls(), tools);
  SetTools(std::move(tools));
}

void Tooltips::AddTools(const std::vector<std::unique_ptr<Control>>& controls, std::vector<Tool>& tools) const {
  for (const auto& c : controls) {
    if (!c->Shown()) continue;
    // Children are visited before the frame's own text is looked at, so a frame without a tooltip
    // still yields those of its children; a hidden frame was skipped above with everything in it.
    if (c->Kind() == ControlKind::Frame) AddTools(static_cast<const Frame&>(*c).Children(), tools);
    if (c->Tooltip().empty()) continue;
    if (c->HasOwnWindow() && c->Kind() != ControlKind::Frame) {
      if (const NativeChild* child = children_.Find(*c))
        tools.push_back({c.get(), child->Hwnd(), {}, Utf8ToWide(c->Tooltip())});
    } else if (c->TakesMouse()) {
      tools.push_back({c.get(), nullptr, window_.Scale().Pixels(c->FormBounds()), {}});
    }
  }
}

void Tooltips::SetTools(std::vector<Tool> tools) {
  if (tools == tools_) return;
  const HWND form = window_.Hwnd();
  if (!tip_ && !tools.empty() && LoadCommonControls())
    tip_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                               GetModuleHandleW(nullptr), nullptr));
  if (!tip_) return;
  SetTipFont();
  for (const Tool& t : tools_) {
    TTTOOLINFOW info = ToolInfo(form, t.window, t.control);
    SendMessageW(tip_.Get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  tools_ = std::move(tools);
  for (Tool& t : tools_) {
    TTTOOLINFOW info = ToolInfo(form, t.window, t.control);
    info.uFlags |= TTF_SUBCLASS;
    info.rect = t.area;
    info.lpszText = t.window ? t.text.data() : LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

void Tooltips::SetTipFont() {
  const int dpi = window_.Dpi();
  if (!tip_ || dpi == fontDpi_) return;
  // At the system's scale the tooltip keeps its own font; at another the forms' own, at
  // the window's scale.
  if (fontDpi_ == 0 && dpi == window_.Kit().SystemDpi()) {
    fontDpi_ = dpi;
    return;
  }
  fontDpi_ = dpi;
  SendMessageW(tip_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(window_.Kit().Fonts().Default(dpi)), FALSE);
}

bool Tooltips::AnswerNotification(NMHDR& header) {
  if (!tip_ || header.hwndFrom != tip_.Get() || header.code != TTN_GETDISPINFOW) return false;
  auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
  const HWND form = window_.Hwnd();
  POINT at{0, 0};
  GetCursorPos(&at);
  ScreenToClient(form, &at);
  // The text is kept in a member because the tooltip control reads it through the pointer after
  // this method has returned.
  tipText_ = Utf8ToWide(window_.GetForm().TooltipAt(window_.Scale().Twips(at.x, at.y)));
  info.lpszText = tipText_.data();
  info.hinst = nullptr;
  return true;
}

}  // namespace quellix::win32
