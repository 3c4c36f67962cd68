#pragma once
#include "platform/win32/windows_api.hpp"

#include <memory>
#include <vector>

#include "platform/win32/pixel_geometry.hpp"

namespace quellix {
class Control;
class Form;
class Frame;
class Image;
class Label;
class Line;
class Shape;
}  // namespace quellix

namespace quellix::win32 {

class FontCache;
class PictureCache;

// Draws what a form draws itself: its body, the controls without a window of their own
// from the bottom up, then the frames with what they hold above all of those.
class FormPainter {
 public:
  FormPainter(HDC dc, const TwipScale& scale, FontCache& fonts, PictureCache& pictures)
      : dc_(dc), scale_(scale), fonts_(fonts), pictures_(pictures) {}

  void Paint(const Form& form, const RECT& area);

 private:
  void PaintLayer(const std::vector<std::unique_ptr<Control>>& controls);
  void PaintFrame(const Frame& frame);
  void PaintLabel(const Label& label);
  void PaintShape(const Shape& shape);
  void PaintLine(const Line& line);
  void PaintImage(const Image& image);
  void Fill(const RECT& r, Colour colour);
  void Border(const RECT& r);

  HDC dc_;
  const TwipScale& scale_;
  FontCache& fonts_;
  PictureCache& pictures_;
};

}  // namespace quellix::win32
