#include "platform/win32/font_cache.hpp"

#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {

HFONT FontCache::Get(const Font& font) {
  for (const auto& [f, handle] : fonts_)
    if (f == font) return handle.Get();
  // A negative height asks for the character height in points, as the font dialogs give it.
  const int height = -MulDiv(font.size, dpiY_, 72);
  UniqueFont handle(CreateFontW(height, 0, 0, 0, font.weight, FALSE, font.underline ? TRUE : FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, Utf8ToWide(font.face).c_str()));
  const HFONT result = handle ? handle.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (handle) fonts_.emplace_back(font, std::move(handle));
  return result;
}

}  // namespace quellix::win32
