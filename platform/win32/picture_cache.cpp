#include "platform/win32/picture_cache.hpp"

#include "platform/forms/geometry.hpp"
#include "platform/win32/gdi_objects.hpp"
#include "resources/resource_ids.h"

namespace quellix::win32 {
namespace {

// The drawing for 100 %; those for 150 % and 200 % follow it, IDB_FOR_150 and IDB_FOR_200
// further on.
int ResourceFor(Picture picture) {
  switch (picture) {
    case Picture::HelpButton:
      return IDB_HELP_BUTTON;
    case Picture::MinimiseButton:
      return IDB_MINIMISE_BUTTON;
    case Picture::CloseButton:
      return IDB_CLOSE_BUTTON;
    case Picture::OnTop:
      return IDB_ON_TOP;
    case Picture::WasteBin:
      return IDB_WASTE_BIN;
    case Picture::None:
      break;
  }
  return 0;
}

constexpr int kResourceStep[3] = {0, IDB_FOR_150, IDB_FOR_200};

}  // namespace

PictureCache::Choice PictureCache::Choose(int dpi, const std::array<bool, 3>& drawn) {
  const int percent = (dpi > 0 ? dpi : kStandardDpi) * 100 / kStandardDpi;
  Choice best;
  int bestSize = 0;
  for (std::size_t i = 0; i < kDrawnFor.size(); ++i) {
    if (!drawn[i]) continue;
    const int times = percent / kDrawnFor[i];
    // The largest size that fits; at a tie the finer drawing.
    if (times >= 1 && kDrawnFor[i] * times >= bestSize) {
      bestSize = kDrawnFor[i] * times;
      best = {kDrawnFor[i], times};
    }
  }
  // Below 100 % the drawing for 100 % as it is.
  if (!best.drawnFor && drawn[0]) best = {kDrawnFor[0], 1};
  return best;
}

HBITMAP PictureCache::Get(Picture picture, std::size_t drawing) {
  const auto i = static_cast<std::size_t>(picture);
  if (i >= kCount || picture == Picture::None) return nullptr;
  if (!tried_[i][drawing]) {
    tried_[i][drawing] = true;
    const int id = ResourceFor(picture) + kResourceStep[drawing];
    bitmaps_[i][drawing].Reset(
        static_cast<HBITMAP>(LoadImageW(instance_, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  }
  return bitmaps_[i][drawing].Get();
}

void PictureCache::Draw(HDC dc, Picture picture, int x, int y, int dpi) {
  std::array<bool, 3> drawn{};
  for (std::size_t d = 0; d < drawn.size(); ++d) drawn[d] = Get(picture, d) != nullptr;
  const Choice choice = Choose(dpi, drawn);
  if (!choice.drawnFor) return;
  std::size_t drawing = 0;
  while (kDrawnFor[drawing] != choice.drawnFor) ++drawing;
  const HBITMAP bitmap = Get(picture, drawing);
  BITMAP info{};
  if (!GetObjectW(bitmap, sizeof info, &info)) return;
  const MemoryDc source = CompatibleDc(dc);
  if (!source) return;
  const SelectedObject selected = Select(source.Get(), bitmap);
  if (choice.times == 1) {
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
    return;
  }
  // Each pixel copied whole, never averaged with its neighbours.
  const int previous = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, x, y, info.bmWidth * choice.times, info.bmHeight * choice.times, source.Get(), 0, 0, info.bmWidth,
             info.bmHeight, SRCCOPY);
  SetStretchBltMode(dc, previous);
}

}  // namespace quellix::win32
