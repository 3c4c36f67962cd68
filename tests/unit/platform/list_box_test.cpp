/*
 * Exercises a list box on a headless form in both directions. Calls made by the program change the
 * list box and are logged on the native form, whose copy is compared with the list box after each
 * step. Selections and text coming from the native side update the control and then run its hooks,
 * which the program's own calls must not do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/form.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/sim/headless_toolkit.hpp"

namespace quellix {
namespace {

// A list box on a shown form: each operation reaches the native side as one change, and a
// native list that follows the changes alone ends with the items and selection it holds.
class ListBoxChanges : public ::testing::Test {
 protected:
  ListBoxChanges() : form(toolkit, "form") {
    list = &form.Add<ListBox>("list");
    form.Show();
    native = toolkit.Find(form);
  }
  // Pairs each item with its selected flag, so a comparison with the native copy also catches a
  // flag left on the wrong row.
  std::vector<HeadlessForm::ShownItem> Held() const {
    std::vector<HeadlessForm::ShownItem> out;
    for (int i = 0; i < list->ListCount(); ++i) out.push_back({list->Item(i), list->Selected(i)});
    return out;
  }

  // Declared before the form, whose constructor takes it, so it is built first and destroyed after
  // the form.
  HeadlessToolkit toolkit;
  Form form;
  ListBox* list;
  HeadlessForm* native;
};

TEST_F(ListBoxChanges, EveryOperationIsOneChangeThatTheNativeListCanFollow) {
  using Kind = ListBoxChange::Kind;
  const std::vector<int> none;
  // Applied to b d e g h i, index 4 removes h; the later 1, 1 and 2 leave d and e in place.
  const std::vector<int> outOfOrder = {4, 1, 1, 2, 9, -1};  // 4, then nothing below or beyond it
  // Indices refer to the list before the removal, so a, c and f go. Applied one by one to the
  // shrinking list, 2 would hit d instead.
  const std::vector<int> spread = {0, 2, 5};
  // The steps share one list and each starts from the items the previous one left, so their order
  // matters.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<Kind> changes;
    std::vector<std::string> items;
  } steps[] = {
      {"fill", [&] { list->SetItems({"a", "b", "c", "d", "e", "f"}); }, {Kind::Replaced}, {"a", "b", "c", "d", "e", "f"}},
      {"select", [&] { list->SetSelected(3, true); }, {Kind::Selection}, {"a", "b", "c", "d", "e", "f"}},
      {"select again", [&] { list->SetSelected(3, true); }, {}, {"a", "b", "c", "d", "e", "f"}},
      {"select out of range", [&] { list->SetSelected(6, true); }, {}, {"a", "b", "c", "d", "e", "f"}},
      {"remove in one walk", [&] { list->RemoveItems(spread); }, {Kind::Removed}, {"b", "d", "e"}},
      {"remove nothing", [&] { list->RemoveItems(none); }, {}, {"b", "d", "e"}},
      {"append many", [&] { list->AddItems({"g", "h", "i"}); }, {Kind::Appended}, {"b", "d", "e", "g", "h", "i"}},
      {"append none", [&] { list->AddItems({}); }, {}, {"b", "d", "e", "g", "h", "i"}},
      {"remove out of order", [&] { list->RemoveItems(outOfOrder); }, {Kind::Removed}, {"b", "d", "e", "g", "i"}},
      {"append one", [&] { list->AddItem("j"); }, {Kind::Appended}, {"b", "d", "e", "g", "i", "j"}},
      {"remove one", [&] { list->RemoveItem(0); }, {Kind::Removed}, {"d", "e", "g", "i", "j"}},
      {"clear", [&] { list->Clear(); }, {Kind::Replaced}, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // Without this, changes logged by earlier steps would count towards this one, and the steps
    // that expect none would fail.
    native->ListBoxChanges().clear();
    step.act();
    std::vector<Kind> kinds;
    for (const auto& c : native->ListBoxChanges()) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, step.changes);
    EXPECT_EQ(list->Items(), step.items);
    EXPECT_EQ(native->Shown(*list), Held());
  }
}

TEST_F(ListBoxChanges, TheSelectionFromTheNativeListReplacesTheWholeSelection) {
  list->SetItems({"a", "b", "c", "d"});
  list->SetSelected(0, true);
  const std::vector<int> selected = {3, 1, 7};  // in any order; one beyond the end is passed over
  list->SelectionFromNative(selected);
  // Index 0 was selected before but is missing from the report, so it is dropped; 3 and 1 read
  // back in ascending order.
  EXPECT_EQ(list->SelectedItems(), (std::vector<int>{1, 3}));
  list->SelectionFromNative(std::vector<int>{});
  EXPECT_TRUE(list->SelectedItems().empty());
}

// A form hears of the user's changes, and only of them: its own leave the hooks alone.
TEST_F(ListBoxChanges, TheUsersSelectionAndTypingAreHeardTheProgramsOwnChangesAreNot) {
  auto& text = form.Add<TextBox>("text");
  std::vector<std::string> heard;
  // Reads the selection when called, so the recorded text shows that the list box was already
  // updated.
  list->onSelectionChange = [&] {
    std::string selection = "selection";
    for (int i : list->SelectedItems()) selection += " " + std::to_string(i);
    heard.push_back(selection);
  };
  text.onChange = [&] { heard.push_back("text " + text.Text()); };
  list->SetItems({"a", "b", "c"});
  list->SetSelected(0, true);
  text.SetText("mine");
  EXPECT_TRUE(heard.empty());
  // This form replaces the selection, dropping 0; the single-item call after it adds 0 back and
  // keeps 1 and 2.
  native->SelectInList(*list, std::vector<int>{1, 2});
  list->SelectionFromNative(0, true);
  list->SelectionFromNative(5, true);  // beyond the end: heard, nothing selected
  text.TextFromNative("typed");
  text.TextFromNative("");
  EXPECT_EQ(heard, (std::vector<std::string>{"selection 1 2", "selection 0 1 2", "selection 0 1 2", "text typed",
                                             "text "}));
}

}  // namespace
}  // namespace quellix
