/*
 * Paints a form through one DC: the background first, then the control tree, layer by layer.
 * PaintLayer and PaintFrame call each other, so frames nest to any depth, each clipped to its own
 * area. Bounds are taken in form coordinates and scaled to pixels just before drawing. Colours go
 * through the stock DC pen and brush, so each drawing step sets its colour first.
 */
#include "platform/win32/form_painter.hpp"

#include <algorithm>

#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/shape.hpp"
#include "platform/win32/font_cache.hpp"
#include "platform/win32/gdi_objects.hpp"
#include "platform/win32/picture_cache.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

constexpr COLORREF kBorderColour = RGB(0, 0, 0);

}  // namespace

void FormPainter::Paint(const Form& form, const RECT& area) {
  Fill(area, form.BackColour());
  // Otherwise DrawTextW would paint the DC's background colour behind the letters, even for labels
  // that do not fill their area.
  SetBkMode(dc_, TRANSPARENT);
  PaintLayer(form.Controls());
}

// Controls are held topmost first, so they are drawn in reverse; frames go above the rest.
void FormPainter::PaintLayer(const std::vector<std::unique_ptr<Control>>& controls) {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    const Control& c = **it;
    if (!c.Visible()) continue;
    switch (c.Kind()) {
      case ControlKind::Label:
        PaintLabel(static_cast<const Label&>(c));
        break;
      case ControlKind::Shape:
        PaintShape(static_cast<const Shape&>(c));
        break;
      case ControlKind::Line:
        PaintLine(static_cast<const Line&>(c));
        break;
      case ControlKind::Image:
        PaintImage(static_cast<const Image&>(c));
        break;
      default:
        break;  // windows of their own, and frames below
    }
  }
  // This second pass puts a frame over its windowless siblings even when they come before it in
  // the list. A hidden frame is skipped together with all it holds.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if ((*it)->Visible() && (*it)->Kind() == ControlKind::Frame) PaintFrame(static_cast<const Frame&>(**it));
}

void FormPainter::PaintFrame(const Frame& frame) {
  const RECT r = scale_.Pixels(frame.FormBounds());
  // The clip narrows with each nested frame, since IntersectClipRect can only shrink it; restoring
  // the DC on return gives the next sibling the outer clip again.
  const SavedDc saved = SaveDcState(dc_);
  IntersectClipRect(dc_, r.left, r.top, r.right, r.bottom);
  Fill(r, frame.BackColour());
  PaintLayer(frame.Children());
}

void FormPainter::PaintLabel(const Label& label) {
  const RECT r = scale_.Pixels(label.FormBounds());
  if (label.BackStyle() == 1) Fill(r, label.BackColour());
  RECT text = r;
  if (label.Bordered()) {
    Border(r);
    // Keeps the text off the one-pixel border.
    InflateRect(&text, -1, -1);
  }
  if (label.Caption().empty()) return;
  const std::wstring caption = Utf8ToWide(label.Caption());
  // The cache owns the font; the scope only puts the previous one back into the DC.
  const SelectedObject font = Select(dc_, fonts_.Get(label.GetFont(), scale_.Dpi()));
  SetTextColor(dc_, ToColorRef(label.ForeColour()));
  UINT flags = label.GetAlignment() == Alignment::Right    ? DT_RIGHT
               : label.GetAlignment() == Alignment::Center ? DT_CENTER
                                                           : DT_LEFT;
  // A label sized to its text is one line; any other wraps at its width. Without
  // DT_NOPREFIX the "&" marks the access letter, and "&&" shows one "&".
  flags |= label.AutoSize() ? DT_SINGLELINE : DT_WORDBREAK;
  DrawTextW(dc_, caption.c_str(), static_cast<int>(caption.size()), &text, flags);
}

void FormPainter::PaintShape(const Shape& shape) {
  const RECT r = scale_.Pixels(shape.FormBounds());
  const SelectedObject pen = Select(dc_, GetStockObject(DC_PEN));
  // The null brush leaves the inside of an unfilled shape as it was, so what lies below shows
  // through.
  const SelectedObject brush = Select(dc_, GetStockObject(shape.Filled() ? DC_BRUSH : NULL_BRUSH));
  SetDCPenColor(dc_, ToColorRef(shape.BorderColour()));
  SetDCBrushColor(dc_, ToColorRef(shape.FillColour()));
  // Both take the area's right and bottom edges as just outside, like the pixel rectangle.
  if (shape.GetShapeKind() == ShapeKind::RoundedRectangle) {
    // A quarter of the shorter side, at least 2: an area of 100 by 40 pixels gets corners of 10,
    // one of 12 by 6 gets 2 instead of 1.
    const int corner = std::max(2, static_cast<int>(std::min(r.right - r.left, r.bottom - r.top) / 4));
    RoundRect(dc_, r.left, r.top, r.right, r.bottom, corner, corner);
  } else {
    Rectangle(dc_, r.left, r.top, r.right, r.bottom);
  }
}

void FormPainter::PaintLine(const Line& line) {
  TwipPoint origin{};
  // A line's ends count from its frame, so the frame's corner is added: with the frame at (600,
  // 300), an end at (100, 50) lies at (700, 350) on the form.
  if (const Frame* container = line.Container()) origin = {container->FormBounds().left, container->FormBounds().top};
  const POINT from = scale_.Pixel({line.From().x + origin.x, line.From().y + origin.y});
  const POINT to = scale_.Pixel({line.To().x + origin.x, line.To().y + origin.y});
  const COLORREF colour = ToColorRef(line.GetColour());
  const SelectedObject pen = Select(dc_, GetStockObject(DC_PEN));
  SetDCPenColor(dc_, colour);
  MoveToEx(dc_, from.x, from.y, nullptr);
  LineTo(dc_, to.x, to.y);
  SetPixel(dc_, to.x, to.y, colour);  // LineTo leaves out its end point
}

void FormPainter::PaintImage(const Image& image) {
  const RECT r = scale_.Pixels(image.FormBounds());
  const int inset = image.Bordered() ? 1 : 0;
  {
    const SavedDc saved = SaveDcState(dc_);
    // With a border, an area from 10 to 50 leaves 11 to 49 for the picture, and a larger picture
    // is cut there.
    IntersectClipRect(dc_, r.left + inset, r.top + inset, r.right - inset, r.bottom - inset);
    pictures_.Draw(dc_, image.GetPicture(), r.left + inset, r.top + inset, scale_.Dpi());
  }
  // Drawn after the block has restored the DC, because the inset clip would cut the border away.
  if (inset) Border(r);
}

void FormPainter::Fill(const RECT& r, Colour colour) {
  SetDCBrushColor(dc_, ToColorRef(colour));
  FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void FormPainter::Border(const RECT& r) {
  SetDCBrushColor(dc_, kBorderColour);
  FrameRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace quellix::win32
