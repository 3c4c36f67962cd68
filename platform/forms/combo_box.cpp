#include "platform/forms/combo_box.hpp"

#include <algorithm>

namespace quellix {
namespace {

// The first item that reads as text; -1 for none.
int IndexOf(const std::vector<std::string>& items, const std::string& text) {
  const auto found = std::find(items.begin(), items.end(), text);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

ComboBox::ComboBox(std::string name, Style style, int index)
    : Control(ControlKind::ComboBox, std::move(name), index), style_(style) {}

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  ++itemsRevision_;
  listIndex_ = -1;
  if (style_ == Style::List) text_.clear();
  Changed();
}

void ComboBox::SetListIndex(int i) {
  listIndex_ = i >= 0 && i < ListCount() ? i : -1;
  if (listIndex_ >= 0)
    text_ = Item(listIndex_);
  else if (style_ == Style::List)
    text_.clear();
  Changed();
}

void ComboBox::SetText(std::string text) {
  listIndex_ = IndexOf(items_, text);
  // A list shows only its items: a text that is none of them chooses none.
  if (style_ == Style::Editable || listIndex_ >= 0)
    text_ = std::move(text);
  else
    text_.clear();
  Changed();
}

void ComboBox::SelectionFromNative(int i) {
  if (i >= 0 && i < ListCount()) {
    listIndex_ = i;
    text_ = Item(i);
  } else {
    listIndex_ = -1;
    if (style_ == Style::List) text_.clear();
  }
  if (onChange) onChange();
}

void ComboBox::TextFromNative(std::string text) {
  listIndex_ = IndexOf(items_, text);
  text_ = std::move(text);
  if (onChange) onChange();
}

}  // namespace quellix
