#pragma once
#include <span>
#include <string>
#include <vector>

#include "base/callback.hpp"
#include "platform/forms/control.hpp"
#include "platform/forms/font.hpp"

namespace quellix {

// What changed in a list box's items or selection, as the native side takes it: enough to
// follow the change without looking at the items that it left alone.
struct ListBoxChange {
  enum class Kind {
    Replaced,   // every item is new (filled anew, emptied); none is selected
    Appended,   // the items from first to the end are new, and not selected
    Removed,    // the items at removed (their indexes before, ascending) went
    Selection,  // the selection of item first changed
  };
  Kind kind = Kind::Replaced;
  int first = 0;
  std::span<const int> removed;
};

// Drops the elements at these indexes (ascending, each in range) in one walk.
template <typename T>
void EraseAt(std::vector<T>& v, std::span<const int> ascending) {
  std::size_t next = 0, kept = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (next < ascending.size() && static_cast<std::size_t>(ascending[next]) == i) {
      ++next;
      continue;
    }
    if (kept != i) v[kept] = std::move(v[i]);
    ++kept;
  }
  v.resize(kept);
}

// A list of texts with extended multiple selection, in a window of its own. Items are
// ANSI texts, as the list entries are. Indexes are 0-based. Each operation is one change
// for the native side, however many items it touches.
class ListBox final : public Control {
 public:
  explicit ListBox(std::string name, int index = -1) : Control(ControlKind::ListBox, std::move(name), index) {}

  void AddItem(std::string text);
  void AddItems(std::vector<std::string> texts);
  // Every item replaced by texts, none selected.
  void SetItems(std::vector<std::string> texts);
  void Clear() { SetItems({}); }
  void RemoveItem(int i);
  // Removes the items at these indexes, which ascend; an index out of range, or not above
  // the one before it, is passed over.
  void RemoveItems(std::span<const int> indexes);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int i) const { return items_[static_cast<std::size_t>(i)].text; }
  bool Selected(int i) const { return items_[static_cast<std::size_t>(i)].selected; }
  void SetSelected(int i, bool selected);
  // The indexes of the selected items, ascending.
  std::vector<int> SelectedItems() const;
  std::vector<std::string> Items() const;

  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour c) {
    backColour_ = c;
    Changed();
  }

  // The user changed the selection in the native control: of one item, or the whole
  // selection at once, as the indexes of the selected items. Each tells onSelectionChange.
  void SelectionFromNative(int i, bool selected);
  void SelectionFromNative(std::span<const int> selected);
  // The user changed the selection; the program's own SetSelected does not call it.
  Callback<void()> onSelectionChange;
  // The user double-clicked an item, which the first click selected.
  void DoubleClickFromNative() {
    if (onDoubleClick) onDoubleClick();
  }
  Callback<void()> onDoubleClick;

 private:
  struct Item_ {
    std::string text;
    bool selected = false;
  };
  void Notify(const ListBoxChange& change);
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

  // The user typed in the native control; onChange hears of it.
  void TextFromNative(std::string text);
  // The user changed the text (a key, a paste, a cut); the program's own SetText does not
  // call it.
  Callback<void()> onChange;

 private:
  std::string text_;
  Colour backColour_ = 0xFFFFFF;
};

}  // namespace quellix
