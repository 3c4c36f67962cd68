#pragma once
#include <string>
#include <vector>

#include "base/callback.hpp"

namespace quellix {

struct MenuItem {
  std::string name;
  std::string caption;  // "-" for a separator
  bool checked = false;
  bool isDefault = false;  // drawn bold
  Callback<void()> onClick;
  bool IsSeparator() const { return caption == "-"; }
};

// A menu that is only ever shown as a pop-up.
class Menu {
 public:
  MenuItem& Add(MenuItem item) {
    items_.push_back(std::move(item));
    return items_.back();
  }
  std::vector<MenuItem>& Items() { return items_; }
  const std::vector<MenuItem>& Items() const { return items_; }
  MenuItem* Find(const std::string& name) {
    for (auto& i : items_)
      if (i.name == name) return &i;
    return nullptr;
  }
  // Runs the item chosen in a pop-up (index from Toolkit::PopUpMenu); -1 runs nothing.
  void Choose(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size()) && items_[static_cast<std::size_t>(index)].onClick)
      items_[static_cast<std::size_t>(index)].onClick();
  }

 private:
  std::vector<MenuItem> items_;
};

}  // namespace quellix
