#include <algorithm>

#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/shape.hpp"

namespace quellix {

// Control

void Control::Move(const TwipRect& bounds) {
  if (bounds == bounds_) return;
  const TwipRect before = FormBounds();
  bounds_ = bounds;
  Moved(before);
}

TwipRect Control::FormBounds() const {
  if (!container_) return bounds_;
  const TwipRect outer = container_->FormBounds();
  return bounds_.Offset(outer.left, outer.top);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

bool Control::Shown() const { return visible_ && (!container_ || container_->Shown()); }

bool Control::HasOwnWindow() const {
  return kind_ == ControlKind::ListBox || kind_ == ControlKind::TextBox || kind_ == ControlKind::ComboBox ||
         kind_ == ControlKind::PictureBox || kind_ == ControlKind::Frame;
}

namespace {

// A frame's controls with windows of their own follow its place and visibility.
void NotifyWindowedChildren(Form& form, const Frame& frame) {
  for (const auto& child : frame.Children()) {
    if (child->Kind() == ControlKind::Frame)
      NotifyWindowedChildren(form, static_cast<const Frame&>(*child));
    else if (child->HasOwnWindow())
      form.ControlChanged(*child);
  }
}

}  // namespace

void Control::SetTooltip(std::string tooltip) {
  if (tooltip == tooltip_) return;
  tooltip_ = std::move(tooltip);
  if (form_) form_->TooltipChanged(*this);
}

void Control::Changed() {
  if (!form_) return;
  if (kind_ == ControlKind::Frame) {
    form_->Invalidate(FormBounds());
    NotifyWindowedChildren(*form_, static_cast<const Frame&>(*this));
  } else if (HasOwnWindow()) {
    form_->ControlChanged(*this);
  } else {
    form_->Invalidate(FormBounds());
  }
  // The tooltips follow their controls' places and visibility, and those of the
  // controls inside a frame.
  if (!tooltip_.empty() || kind_ == ControlKind::Frame) form_->TooltipChanged(*this);
}

void Control::Moved(const TwipRect& before) {
  if (form_ && !HasOwnWindow()) form_->Invalidate(before);
  if (form_ && kind_ == ControlKind::Frame) form_->Invalidate(before);
  Changed();
}

// Label

AccessCaption ParseAccessCaption(std::string_view caption) {
  AccessCaption out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && !out.underline) out.underline = out.text.size();
    }
    out.text += caption[i];
  }
  return out;
}

void Label::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Resize();
  Changed();
}

void Label::SetAlignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Changed();
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Resize();
}

void Label::SetFont(const Font& font) {
  if (font == font_) return;
  font_ = font;
  Resize();
  Changed();
}

void Label::SetBold(bool bold) {
  Font f = font_;
  f.weight = bold ? 700 : 400;
  SetFont(f);
}

void Label::SetUnderline(bool underline) {
  Font f = font_;
  f.underline = underline;
  SetFont(f);
}

void Label::SetForeColour(Colour c) {
  if (c == foreColour_) return;
  foreColour_ = c;
  Changed();
}

void Label::SetBackColour(Colour c) {
  if (c == backColour_) return;
  backColour_ = c;
  Changed();
}

void Label::SetBordered(bool bordered) {
  if (bordered == bordered_) return;
  bordered_ = bordered;
  Changed();
}

void Label::SetBackStyle(int style) {
  if (style == backStyle_) return;
  backStyle_ = style;
  Changed();
}

void Label::Attached() { Resize(); }

void Label::Resize() {
  if (!autoSize_ || !Owner()) return;
  const TwipSize size = Owner()->MeasureText(font_, ParseAccessCaption(caption_).text);
  TwipRect r = Bounds();
  // A right-aligned label keeps its right edge, a centred one its centre.
  if (alignment_ == Alignment::Right) r.left = r.Right() - size.width;
  if (alignment_ == Alignment::Center) r.left += (r.width - size.width) / 2;
  r.width = size.width;
  r.height = size.height;
  Move(r);
}

// Shape and Line

void Shape::SetShapeKind(ShapeKind k) {
  shapeKind_ = k;
  Changed();
}

void Shape::SetFillColour(Colour c) {
  if (filled_ && c == fillColour_) return;
  filled_ = true;
  fillColour_ = c;
  Changed();
}

void Shape::SetTransparent() {
  filled_ = false;
  Changed();
}

void Shape::SetBorderColour(Colour c) {
  if (c == borderColour_) return;
  borderColour_ = c;
  Changed();
}

void Line::SetEnds(TwipPoint from, TwipPoint to) {
  from_ = from;
  to_ = to;
  // The bounds hold both ends and the pixel that the line covers beyond them.
  Move({std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x) + 1, std::abs(to.y - from.y) + 1});
  Changed();
}

void Line::SetColour(Colour c) {
  if (c == colour_) return;
  colour_ = c;
  Changed();
}

// Pictures

void Image::SetPicture(Picture p) {
  picture_ = p;
  Changed();
}

void Image::SetBordered(bool bordered) {
  if (bordered == bordered_) return;
  bordered_ = bordered;
  Changed();
}

void PictureBox::SetPicture(Picture p) {
  picture_ = p;
  Changed();
}

void PictureBox::SetBackColour(Colour c) {
  backColour_ = c;
  Changed();
}

// List box and text box

void ListBox::AddItem(std::string text) {
  items_.push_back({std::move(text), false});
  Notify({ListBoxChange::Kind::Appended, ListCount() - 1, {}});
}

void ListBox::AddItems(std::vector<std::string> texts) {
  if (texts.empty()) return;
  const int first = ListCount();
  items_.reserve(items_.size() + texts.size());
  for (auto& text : texts) items_.push_back({std::move(text), false});
  Notify({ListBoxChange::Kind::Appended, first, {}});
}

void ListBox::SetItems(std::vector<std::string> texts) {
  items_.clear();
  items_.reserve(texts.size());
  for (auto& text : texts) items_.push_back({std::move(text), false});
  Notify({ListBoxChange::Kind::Replaced, 0, {}});
}

void ListBox::RemoveItem(int i) {
  const int one[] = {i};
  RemoveItems(one);
}

void ListBox::RemoveItems(std::span<const int> indexes) {
  // The indexes in range, each once, for the native side.
  std::vector<int> removed;
  removed.reserve(indexes.size());
  for (int i : indexes)
    if (i >= 0 && i < ListCount() && (removed.empty() || i > removed.back())) removed.push_back(i);
  if (removed.empty()) return;
  EraseAt(items_, removed);
  Notify({ListBoxChange::Kind::Removed, 0, removed});
}

void ListBox::SetSelected(int i, bool selected) {
  if (i < 0 || i >= ListCount() || Selected(i) == selected) return;
  items_[static_cast<std::size_t>(i)].selected = selected;
  Notify({ListBoxChange::Kind::Selection, i, {}});
}

std::vector<int> ListBox::SelectedItems() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].selected) out.push_back(static_cast<int>(i));
  return out;
}

void ListBox::SelectionFromNative(int i, bool selected) {
  if (i >= 0 && i < ListCount()) items_[static_cast<std::size_t>(i)].selected = selected;
  if (onSelectionChange) onSelectionChange();
}

void ListBox::SelectionFromNative(std::span<const int> selected) {
  for (auto& item : items_) item.selected = false;
  for (int i : selected)
    if (i >= 0 && i < ListCount()) items_[static_cast<std::size_t>(i)].selected = true;
  if (onSelectionChange) onSelectionChange();
}

std::vector<std::string> ListBox::Items() const {
  std::vector<std::string> out;
  out.reserve(items_.size());
  for (const auto& i : items_) out.push_back(i.text);
  return out;
}

void ListBox::Notify(const ListBoxChange& change) {
  if (Owner()) Owner()->ListBoxChanged(*this, change);
}

void TextBox::SetText(std::string text) {
  text_ = std::move(text);
  Changed();
}

void TextBox::TextFromNative(std::string text) {
  text_ = std::move(text);
  if (onChange) onChange();
}

void Frame::SetBackColour(Colour c) {
  backColour_ = c;
  Changed();
}

}  // namespace quellix
