#include "platform/win32/buffered_paint.hpp"

#include "platform/win32/gdi_objects.hpp"

namespace quellix::win32 {

void PaintBuffered(HWND hwnd, FunctionRef<void(HDC dc, const RECT& area)> draw) {
  const PaintScope paint = BeginPainting(hwnd);
  const HDC dc = paint.Get().paint.hdc;
  const RECT& area = paint.Get().paint.rcPaint;
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (!dc || w <= 0 || h <= 0) return;
  const MemoryDc memory = CompatibleDc(dc);
  const UniqueBitmap bitmap(CreateCompatibleBitmap(dc, w, h));
  if (!memory || !bitmap) return;
  const SelectedObject selected = Select(memory.Get(), bitmap.Get());
  // The bitmap holds only the area to paint; the origin makes it take window coordinates.
  SetViewportOrgEx(memory.Get(), -area.left, -area.top, nullptr);
  draw(memory.Get(), area);
  SetViewportOrgEx(memory.Get(), 0, 0, nullptr);
  BitBlt(dc, area.left, area.top, w, h, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace quellix::win32
