#include "platform/win32/tooltips.hpp"

#include <commctrl.h>

#include "platform/win32/common_controls.hpp"

namespace quellix::win32 {

Tooltips::~Tooltips() {
  if (tip_) DestroyWindow(tip_);
}

void Tooltips::Create() {
  if (!LoadCommonControls()) return;
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void Tooltips::Update(std::vector<Tool> tools) {
  if (tools == tools_) return;
  if (!tip_ && !tools.empty()) Create();
  if (!tip_) return;
  // The common controls before version 6 refuse the later, longer record.
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = form_;
  for (const Tool& t : tools_) {
    info.uId = t.window ? reinterpret_cast<UINT_PTR>(t.window) : reinterpret_cast<UINT_PTR>(t.control);
    info.uFlags = t.window ? TTF_IDISHWND : 0;
    SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  tools_ = std::move(tools);
  for (Tool& t : tools_) {
    info = TTTOOLINFOW{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = form_;
    info.uFlags = TTF_SUBCLASS | (t.window ? TTF_IDISHWND : 0);
    info.uId = t.window ? reinterpret_cast<UINT_PTR>(t.window) : reinterpret_cast<UINT_PTR>(t.control);
    info.rect = t.area;
    info.lpszText = t.window ? t.text.data() : LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

}  // namespace quellix::win32
