#pragma once
#include "platform/win32/windows_api.hpp"

#include "base/callback.hpp"

namespace quellix::win32 {

// Answers WM_PAINT through a memory bitmap the size of the area to paint, so that nothing
// flickers. draw gets a DC in the window's own coordinates and the area to fill.
void PaintBuffered(HWND hwnd, FunctionRef<void(HDC dc, const RECT& area)> draw);

}  // namespace quellix::win32
