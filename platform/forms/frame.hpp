#pragma once
#include <memory>
#include <vector>

#include "platform/forms/control.hpp"

namespace quellix {

// A borderless container, such as a page of tabs: it lies above the controls that the form
// draws, fills its area with its colour and holds controls placed relative to it. Hiding
// it hides all that it holds.
class Frame final : public Control {
 public:
  explicit Frame(std::string name, int index = -1) : Control(ControlKind::Frame, std::move(name), index) {}

  template <typename T, typename... Args>
  T& Add(Args&&... args);

  // Topmost first.
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }
  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour c);

 private:
  std::vector<std::unique_ptr<Control>> children_;
  Colour backColour_ = 0xFFFFFF;
};

}  // namespace quellix
