#pragma once
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/control.hpp"

namespace quellix {

// A control's constructor argument as Add passes it on: a string literal as a pointer, so
// that the names of every length share one copy of Add for each kind of control.
template <typename A>
decltype(auto) ControlArgument(A&& argument) {
  using Plain = std::remove_reference_t<A>;
  if constexpr (std::is_array_v<Plain>)
    return static_cast<const std::remove_extent_t<Plain>*>(argument);
  else
    return std::forward<A>(argument);
}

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
  Control& Adopt(std::unique_ptr<Control> control);

  std::vector<std::unique_ptr<Control>> children_;
  Colour backColour_ = 0xFFFFFF;
};

}  // namespace quellix
