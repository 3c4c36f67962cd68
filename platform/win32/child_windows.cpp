#include "platform/win32/child_windows.hpp"

#include "platform/forms/combo_box.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/picture.hpp"
#include "platform/win32/combo_box_window.hpp"
#include "platform/win32/edit_box_window.hpp"
#include "platform/win32/list_box_window.hpp"
#include "platform/win32/picture_window.hpp"

namespace quellix::win32 {
namespace {

constexpr int kFirstChildId = 1000;

}  // namespace

PlatformProblem ChildWindows::CreateFor(const std::vector<std::unique_ptr<Control>>& controls) {
  for (const auto& c : controls) {
    PlatformProblem problem;
    // A frame has no entry in the list; its children are created at its own place in the order,
    // which keeps the stacking right.
    if (c->Kind() == ControlKind::Frame)
      problem = CreateFor(static_cast<const Frame&>(*c).Children());
    else if (c->HasOwnWindow() && !Create(*c))
      problem = lastProblem_;
    if (problem) return problem;
  }
  return std::nullopt;
}

void ChildWindows::Sync(Control& control) {
  if (!control.HasOwnWindow() || control.Kind() == ControlKind::Frame) return;
  NativeChild* child = Find(control);
  if (!child) child = Create(control);
  if (child) child->Sync();
}

NativeChild* ChildWindows::Create(Control& control) {
  const int id = kFirstChildId + static_cast<int>(children_.size());
  std::unique_ptr<NativeChild> child;
  switch (control.Kind()) {
    case ControlKind::ListBox:
      child = std::make_unique<ListBoxWindow>(form_, static_cast<ListBox&>(control), id);
      break;
    case ControlKind::TextBox:
      child = std::make_unique<EditBoxWindow>(form_, static_cast<TextBox&>(control), id);
      break;
    case ControlKind::ComboBox:
      child = std::make_unique<ComboBoxWindow>(form_, static_cast<ComboBox&>(control), id);
      break;
    case ControlKind::PictureBox:
      child = std::make_unique<PictureWindow>(form_, static_cast<PictureBox&>(control), id);
      break;
    default:
      return nullptr;
  }
  if (!child->Hwnd()) {
    lastProblem_ = child->CreationProblem();
    return nullptr;
  }
  children_.push_back(std::move(child));
  NativeChild& added = *children_.back();
  added.Sync();
  return &added;
}

NativeChild* ChildWindows::Find(const Control& control) const {
  for (const auto& c : children_)
    if (&c->GetControl() == &control) return c.get();
  return nullptr;
}

// A list box's window is always a ListBoxWindow: Create makes it so.
ListBoxWindow* ChildWindows::Find(const ListBox& list) const {
  return static_cast<ListBoxWindow*>(Find(static_cast<const Control&>(list)));
}

NativeChild* ChildWindows::Find(HWND hwnd) const {
  if (!hwnd) return nullptr;
  for (const auto& c : children_)
    if (c->Hwnd() == hwnd || c->Holds(hwnd)) return c.get();
  return nullptr;
}

}  // namespace quellix::win32
