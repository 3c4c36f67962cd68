#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {

// A GDI object (font, brush, bitmap), deleted once.
using UniqueFont = UniqueHandle<ClosedBy<HFONT, DeleteObject>>;
using UniqueBrush = UniqueHandle<ClosedBy<HBRUSH, DeleteObject>>;
using UniqueBitmap = UniqueHandle<ClosedBy<HBITMAP, DeleteObject>>;

// A memory DC from CreateCompatibleDC.
using MemoryDc = UniqueHandle<ClosedBy<HDC, DeleteDC>>;
inline MemoryDc CompatibleDc(HDC dc) { return MemoryDc(CreateCompatibleDC(dc)); }

// The screen's DC from GetDC(nullptr).
inline void ReleaseScreenDc(HDC dc) { ReleaseDC(nullptr, dc); }
using ScreenDc = UniqueHandle<ClosedBy<HDC, ReleaseScreenDc>>;
inline ScreenDc GetScreenDc() { return ScreenDc(GetDC(nullptr)); }

// A change to a DC that is undone at the end of the scope: Undo(dc, undo).
template <typename T, auto Undo>
struct DcChangeTraits {
  struct Handle {
    HDC dc = nullptr;
    T undo{};
    friend bool operator==(const Handle&, const Handle&) = default;
  };
  static Handle Null() { return {}; }
  static void Close(const Handle& h) { Undo(h.dc, h.undo); }
};

// An object selected into a DC: the one it replaced goes back in at the end, so that the
// object can be deleted afterwards.
using SelectedObject = UniqueHandle<DcChangeTraits<HGDIOBJ, SelectObject>>;
inline SelectedObject Select(HDC dc, HGDIOBJ object) {
  return SelectedObject({dc, object ? SelectObject(dc, object) : nullptr});
}

// A DC's saved state (clipping, origin, selected objects), restored at the end.
using SavedDc = UniqueHandle<DcChangeTraits<int, RestoreDC>>;
inline SavedDc SaveDcState(HDC dc) {
  const int saved = SaveDC(dc);
  return saved ? SavedDc({dc, saved}) : SavedDc();
}

// A window's painting, from BeginPaint to EndPaint.
struct Painting {
  HWND hwnd = nullptr;
  PAINTSTRUCT paint{};
  bool operator==(const Painting& o) const { return hwnd == o.hwnd && paint.hdc == o.paint.hdc; }
};
struct PaintingTraits {
  using Handle = Painting;
  static Handle Null() { return {}; }
  static void Close(Handle h) { EndPaint(h.hwnd, &h.paint); }
};
using PaintScope = UniqueHandle<PaintingTraits>;
inline PaintScope BeginPainting(HWND hwnd) {
  Painting p{hwnd, {}};
  BeginPaint(hwnd, &p.paint);
  return PaintScope(p);
}

}  // namespace quellix::win32
