#pragma once
#include "platform/forms/control.hpp"

namespace quellix {

enum class ShapeKind { Rectangle, RoundedRectangle };

// A rectangle drawn by the form; it takes no mouse input.
class Shape final : public Control {
 public:
  explicit Shape(std::string name, int index = -1) : Control(ControlKind::Shape, std::move(name), index) {}

  ShapeKind GetShapeKind() const { return shapeKind_; }
  void SetShapeKind(ShapeKind k);
  bool Filled() const { return filled_; }  // false: only the border is drawn
  Colour FillColour() const { return fillColour_; }
  void SetFillColour(Colour c);  // also makes the shape filled
  void SetTransparent();
  Colour BorderColour() const { return borderColour_; }
  void SetBorderColour(Colour c);

 private:
  ShapeKind shapeKind_ = ShapeKind::Rectangle;
  bool filled_ = false;
  Colour fillColour_ = 0;
  Colour borderColour_ = 0;
};

// A one-pixel line between two points; it takes no mouse input.
class Line final : public Control {
 public:
  explicit Line(std::string name, int index = -1) : Control(ControlKind::Line, std::move(name), index) {}

  TwipPoint From() const { return from_; }
  TwipPoint To() const { return to_; }
  void SetEnds(TwipPoint from, TwipPoint to);
  Colour GetColour() const { return colour_; }
  void SetColour(Colour c);

 private:
  TwipPoint from_, to_;
  Colour colour_ = 0;
};

}  // namespace quellix
