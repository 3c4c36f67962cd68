/*
 * Loads bitmaps from the program's resources on demand and copies them to a device context. Draw
 * goes through Get, so drawing a picture for the first time also loads it, and the cache keeps
 * owning the bitmap that Get returns.
 */
#include "platform/win32/picture_cache.hpp"

#include "platform/win32/gdi_objects.hpp"
#include "resources/resource_ids.h"

namespace quellix::win32 {
namespace {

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

}  // namespace

HBITMAP PictureCache::Get(Picture picture) {
  const auto i = static_cast<std::size_t>(picture);
  if (i >= kCount || picture == Picture::None) return nullptr;
  if (!tried_[i]) {
    // Marked before the load, so a picture that fails to load is not looked up again at each
    // paint.
    tried_[i] = true;
    bitmaps_[i].Reset(static_cast<HBITMAP>(
        LoadImageW(instance_, MAKEINTRESOURCEW(ResourceFor(picture)), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  }
  return bitmaps_[i].Get();
}

void PictureCache::Draw(HDC dc, Picture picture, int x, int y) {
  const HBITMAP bitmap = Get(picture);
  if (!bitmap) return;
  BITMAP info{};
  if (!GetObjectW(bitmap, sizeof info, &info)) return;
  const MemoryDc source = CompatibleDc(dc);
  if (!source) return;
  // Declared after source and so destroyed before it: the selection ends while the memory DC still
  // exists.
  const SelectedObject selected = Select(source.Get(), bitmap);
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
}

}  // namespace quellix::win32
