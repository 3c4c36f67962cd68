#pragma once
#include <string>

#include "base/callback.hpp"
#include "platform/forms/input.hpp"

namespace quellix {

class Form;
class Frame;

enum class ControlKind { Label, Shape, Line, Image, PictureBox, ListBox, TextBox, ComboBox, Frame };

// A control of a form: its place, visibility, tooltip, pointer and mouse events. Controls
// of an indexed group share a name and carry their index.
class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }

  // Relative to the container: the form, or the frame that holds the control.
  const TwipRect& Bounds() const { return bounds_; }
  void Move(const TwipRect& bounds);
  // Relative to the form.
  TwipRect FormBounds() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible and inside visible containers.
  bool Shown() const;

  const std::string& Tooltip() const { return tooltip_; }
  void SetTooltip(std::string tooltip);
  Pointer MousePointer() const { return pointer_; }
  void SetMousePointer(Pointer pointer) { pointer_ = pointer; }

  // List boxes, text boxes, combo boxes, picture boxes and frames have a window of their own and lie
  // above every control drawn by the form.
  bool HasOwnWindow() const;
  // Lines and shapes take no mouse input: clicks pass through them.
  bool TakesMouse() const { return kind_ != ControlKind::Line && kind_ != ControlKind::Shape; }

  Form* Owner() const { return form_; }
  Frame* Container() const { return container_; }

  Callback<void(const MouseEvent&)> onMouseDown, onMouseMove, onMouseUp;
  Callback<void()> onClick;

 protected:
  Control(ControlKind kind, std::string name, int index) : kind_(kind), name_(std::move(name)), index_(index) {}
  // A property changed: redraw the control's area (and the area it left, when given).
  void Changed();
  void Moved(const TwipRect& before);
  // The control has joined its form.
  virtual void Attached() {}
  // The form's window is now at another scale: what the control measured in pixels is
  // measured again.
  virtual void ScaleChanged() {}

 private:
  friend class Form;
  friend class Frame;
  ControlKind kind_;
  std::string name_;
  int index_;
  TwipRect bounds_;
  bool visible_ = true;
  std::string tooltip_;
  Pointer pointer_ = Pointer::Default;
  Form* form_ = nullptr;
  Frame* container_ = nullptr;
};

}  // namespace quellix
