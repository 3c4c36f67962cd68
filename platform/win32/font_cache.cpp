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

// The faces that the forms name, by kind. Where one is missing, another of its kind stands
// in: an installed metric twin first, else whatever the system's mapper gives for the pitch
// and family alone. The request always carries the kind, so that the mapper's own choice
// does not fall back to a plain sans serif.
struct FaceKind {
  const wchar_t* face;
  BYTE pitchAndFamily;
  const wchar_t* twins[2];
};
constexpr FaceKind kFaceKinds[] = {
    {L"Courier New", FIXED_PITCH | FF_MODERN, {L"Liberation Mono", L"Cousine"}},
    // The about window's display face: a serif.
    {L"Westminster", VARIABLE_PITCH | FF_ROMAN, {L"Times New Roman", L"Liberation Serif"}},
};

struct FaceChoice {
  std::wstring face;  // empty: the mapper chooses by pitch and family
  BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
};

FaceChoice ChooseFace(const std::string& face) {
  const std::wstring wide = Utf8ToWide(face);
  for (const auto& kind : kFaceKinds) {
    if (lstrcmpiW(kind.face, wide.c_str()) != 0) continue;
    if (FaceInstalled(wide)) return {wide, kind.pitchAndFamily};
    for (const wchar_t* twin : kind.twins)
      if (FaceInstalled(twin)) return {twin, kind.pitchAndFamily};
    return {L"", kind.pitchAndFamily};
  }
  return {wide};
}

}  // namespace

HFONT FontCache::Get(const Font& font, int dpi) {
  for (const auto& made : fonts_)
    if (made.font == font && made.dpi == dpi) return made.handle.Get();
  // A negative height asks for the character height in points, as the font dialogs give it.
  const int height = -MulDiv(font.size, dpi, 72);
  const FaceChoice face = ChooseFace(font.face);
  UniqueFont handle(CreateFontW(height, 0, 0, 0, font.weight, FALSE, font.underline ? TRUE : FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                face.pitchAndFamily, face.face.c_str()));
  const HFONT result = handle ? handle.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (handle) fonts_.push_back({font, dpi, std::move(handle)});
  return result;
}

HFONT FontCache::Default(int dpi) { return Get(Font{}, dpi); }

}  // namespace quellix::win32
