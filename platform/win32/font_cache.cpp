#include "platform/win32/font_cache.hpp"

#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
  bool found = false;
  const HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// A face that the system lacks is replaced by one of the same kind, so that the system's
// own mapping does not fall back to a plain sans serif.
std::wstring InstalledFace(const std::string& face) {
  static const struct {
    const wchar_t* face;
    const wchar_t* substitute;
  } kSubstitutes[] = {{L"Westminster", L"Times New Roman"}, {L"Courier New", L"Courier"}};
  const std::wstring wide = Utf8ToWide(face);
  if (FaceInstalled(wide)) return wide;
  for (const auto& s : kSubstitutes)
    if (lstrcmpiW(s.face, wide.c_str()) == 0 && FaceInstalled(s.substitute)) return s.substitute;
  return wide;
}

}  // namespace

HFONT FontCache::Get(const Font& font) {
  for (const auto& [f, handle] : fonts_)
    if (f == font) return handle.Get();
  // A negative height asks for the character height in points, as the font dialogs give it.
  const int height = -MulDiv(font.size, dpiY_, 72);
  UniqueFont handle(CreateFontW(height, 0, 0, 0, font.weight, FALSE, font.underline ? TRUE : FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, InstalledFace(font.face).c_str()));
  const HFONT result = handle ? handle.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (handle) fonts_.emplace_back(font, std::move(handle));
  return result;
}

}  // namespace quellix::win32
