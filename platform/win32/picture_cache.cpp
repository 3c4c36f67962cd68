#include "platform/win32/picture_cache.hpp"

#include <algorithm>

#include "platform/forms/geometry.hpp"
#include "platform/win32/gdi_objects.hpp"
#include "resources/resource_ids.h"

namespace quellix::win32 {
namespace {

// The drawing for 100 %; the one for 150 % follows it, IDB_FOR_150 further on.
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

constexpr int kResourceStep[2] = {0, IDB_FOR_150};

}  // namespace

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
  // The largest whole times of either drawing that the scale holds; at a tie the drawing for
  // 150 % (300 % is it doubled, not the drawing for 100 % three times). Below 100 %, that
  // drawing as it is.
  const int percent = dpi * 100 / kStandardDpi, times100 = std::max(1, percent / 100), times150 = percent / 150;
  const bool fine = times150 >= 1 && 150 * times150 >= 100 * times100 && Get(picture, 1);
  const int times = fine ? times150 : times100;
  const HBITMAP bitmap = Get(picture, fine ? 1 : 0);
  BITMAP info{};
  if (!GetObjectW(bitmap, sizeof info, &info)) return;
  const MemoryDc source = CompatibleDc(dc);
  if (!source) return;
  const SelectedObject selected = Select(source.Get(), bitmap);
  if (times == 1) {
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
    return;
  }
  // Each pixel copied whole, never averaged with its neighbours.
  const int previous = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, x, y, info.bmWidth * times, info.bmHeight * times, source.Get(), 0, 0, info.bmWidth,
             info.bmHeight, SRCCOPY);
  SetStretchBltMode(dc, previous);
}

}  // namespace quellix::win32
