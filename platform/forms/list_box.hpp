#pragma once
#include <string>
#include <vector>

#include "platform/forms/control.hpp"
#include "platform/forms/font.hpp"

namespace quellix {

// A list of texts with extended multiple selection, in a window of its own. Items are
// ANSI texts, as the list entries are. Indexes are 0-based.
class ListBox final : public Control {
 public:
  explicit ListBox(std::string name, int index = -1) : Control(ControlKind::ListBox, std::move(name), index) {}

  void AddItem(std::string text);
  void Clear();
  void RemoveItem(int i);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int i) const { return items_[static_cast<std::size_t>(i)].text; }
  bool Selected(int i) const { return items_[static_cast<std::size_t>(i)].selected; }
  void SetSelected(int i, bool selected);
  std::vector<std::string> Items() const;

  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour c) {
    backColour_ = c;
    Changed();
  }

  // The user changed the selection in the native control.
  void SelectionFromNative(int i, bool selected) { items_[static_cast<std::size_t>(i)].selected = selected; }

 private:
  struct Item_ {
    std::string text;
    bool selected = false;
  };
  void ItemsChanged();
  std::vector<Item_> items_;
  Colour backColour_ = 0xFFFFFF;
};

// A one-line text field in a window of its own. The text is UTF-8.
class TextBox final : public Control {
 public:
  explicit TextBox(std::string name, int index = -1) : Control(ControlKind::TextBox, std::move(name), index) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour c) {
    backColour_ = c;
    Changed();
  }

  // The user typed in the native control.
  void TextFromNative(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
  Colour backColour_ = 0xFFFFFF;
};

}  // namespace quellix
