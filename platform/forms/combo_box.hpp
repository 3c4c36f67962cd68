#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.hpp"
#include "platform/forms/control.hpp"
#include "platform/forms/font.hpp"

namespace quellix {

// A choice among a few texts in a drop-down of its own window: a list to choose from, or
// one that can also be typed into. Items and text are UTF-8. The items are few (the verbs,
// the conditions, a window's buttons): a change of them is redrawn whole.
class ComboBox final : public Control {
 public:
  enum class Style {
    List,      // only the items can be chosen
    Editable,  // an item can be chosen, or any text typed
  };
  explicit ComboBox(std::string name, Style style = Style::List, int index = -1);

  Style GetStyle() const { return style_; }

  // Every item replaced; none chosen. An editable box keeps its text.
  void SetItems(std::vector<std::string> items);
  const std::vector<std::string>& Items() const { return items_; }
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int i) const { return items_[static_cast<std::size_t>(i)]; }
  // Told each time the items are replaced, so that the native side refills only then.
  std::uint64_t ItemsRevision() const { return itemsRevision_; }

  // The chosen item; -1 when none is (an editable box's text may then be any text).
  int ListIndex() const { return listIndex_; }
  // Chooses item i (-1: none); the text becomes the item's (an editable box's is kept for -1).
  void SetListIndex(int i);
  // The text shown: the chosen item's, or what was typed into an editable box.
  const std::string& Text() const { return text_; }
  // An editable box's text; the item that reads the same, if any, becomes the chosen one.
  void SetText(std::string text);

  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour c) {
    backColour_ = c;
    Changed();
  }

  // The user chose item i in the native control, or typed text into an editable one;
  // each tells onChange. The program's own SetListIndex and SetText do not.
  void SelectionFromNative(int i);
  void TextFromNative(std::string text);
  Callback<void()> onChange;

 private:
  Style style_;
  std::vector<std::string> items_;
  std::uint64_t itemsRevision_ = 0;
  int listIndex_ = -1;
  std::string text_;
  Colour backColour_ = 0xFFFFFF;
};

}  // namespace quellix
