#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/combo_box.hpp"
#include "platform/forms/form.hpp"
#include "platform/sim/headless_toolkit.hpp"

namespace quellix {
namespace {

using Style = ComboBox::Style;

// A combo box of each style on a shown form, holding the same items.
class ComboBoxRules : public ::testing::Test {
 protected:
  ComboBoxRules() : form(toolkit, "form") {
    list = &form.Add<ComboBox>("list", Style::List);
    editable = &form.Add<ComboBox>("editable", Style::Editable);
    form.Show();
    native = toolkit.Find(form);
    for (ComboBox* c : {list, editable}) {
      c->SetItems({"chiudi", "riduci", "premi"});
      c->onChange = [this] { ++changes; };
    }
  }
  ComboBox& Of(Style style) { return style == Style::List ? *list : *editable; }

  HeadlessToolkit toolkit;
  Form form;
  ComboBox* list;
  ComboBox* editable;
  HeadlessForm* native;
  int changes = 0;
};

// The program's own changes: each reaches the native side, none tells onChange.
TEST_F(ComboBoxRules, TheProgramsChangesChooseByTheRulesOfEachStyle) {
  struct Case {
    const char* what;
    Style style;
    std::function<void(ComboBox&)> act;
    int index;
    std::string text;
  } cases[] = {
      {"list: an item", Style::List, [](ComboBox& c) { c.SetListIndex(1); }, 1, "riduci"},
      {"list: beyond the end", Style::List, [](ComboBox& c) { c.SetListIndex(3); }, -1, ""},
      {"list: below -1", Style::List, [](ComboBox& c) { c.SetListIndex(-2); }, -1, ""},
      {"list: none", Style::List, [](ComboBox& c) { c.SetListIndex(-1); }, -1, ""},
      {"list: an item's text", Style::List, [](ComboBox& c) { c.SetText("premi"); }, 2, "premi"},
      {"list: another text", Style::List, [](ComboBox& c) { c.SetText("altro"); }, -1, ""},
      {"list: new items", Style::List, [](ComboBox& c) { c.SetItems({"a", "b"}); }, -1, ""},
      {"editable: an item", Style::Editable, [](ComboBox& c) { c.SetListIndex(0); }, 0, "chiudi"},
      {"editable: out of range keeps the text", Style::Editable, [](ComboBox& c) { c.SetListIndex(7); }, -1, "premi"},
      {"editable: none keeps the text", Style::Editable, [](ComboBox& c) { c.SetListIndex(-1); }, -1, "premi"},
      {"editable: an item's text", Style::Editable, [](ComboBox& c) { c.SetText("riduci"); }, 1, "riduci"},
      {"editable: case counts", Style::Editable, [](ComboBox& c) { c.SetText("Riduci"); }, -1, "Riduci"},
      {"editable: any text", Style::Editable, [](ComboBox& c) { c.SetText("perché"); }, -1, "perché"},
      {"editable: new items keep the text", Style::Editable, [](ComboBox& c) { c.SetItems({"premi"}); }, -1, "premi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ComboBox& combo = Of(c.style);
    combo.SetListIndex(2);  // "premi" chosen before each
    native->ChangedControls().clear();
    c.act(combo);
    EXPECT_EQ(combo.ListIndex(), c.index);
    EXPECT_EQ(combo.Text(), c.text);
    EXPECT_EQ(native->ChangedControls(), std::vector<Control*>{&combo});
    EXPECT_EQ(native->Shown(combo).listIndex, c.index);
    EXPECT_EQ(native->Shown(combo).text, c.text);
    EXPECT_EQ(native->Shown(combo).items, combo.Items());
    combo.SetItems({"chiudi", "riduci", "premi"});
  }
  EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxRules, TheNativeSideRefillsOnlyWhenTheItemsWereReplaced) {
  const int before = native->Shown(*list).refills;
  const std::uint64_t revision = list->ItemsRevision();
  list->SetListIndex(1);
  list->SetBackColour(0x00FF00);
  list->SetVisible(false);
  EXPECT_EQ(native->Shown(*list).refills, before);
  list->SetItems({"chiudi", "riduci", "premi"});  // the same texts are still new items
  EXPECT_EQ(list->ItemsRevision(), revision + 1);
  EXPECT_EQ(native->Shown(*list).refills, before + 1);
}

// The user's doings tell onChange once each; the control holds what the window shows.
TEST_F(ComboBoxRules, TheUsersChoiceAndTypingTellOnChange) {
  native->ChooseInCombo(*list, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_EQ(list->Text(), "riduci");

  native->ChooseInCombo(*editable, 2);
  native->TypeInCombo(*editable, "prem");
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(editable->ListIndex(), -1);
  EXPECT_EQ(editable->Text(), "prem");
  EXPECT_EQ(native->Shown(*editable).text, "prem");
  native->TypeInCombo(*editable, "premi");  // typed out in full, the item is the chosen one
  EXPECT_EQ(editable->ListIndex(), 2);
  EXPECT_EQ(changes, 4);

  // A choice that the window reports out of range chooses none.
  list->SelectionFromNative(5);
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->Text(), "");
  EXPECT_EQ(changes, 5);
}

// A combo box made after the form was shown reaches the native side at its first change.
TEST(ComboBoxOnForm, HasAWindowOfItsOwn) {
  HeadlessToolkit toolkit;
  Form form(toolkit, "form");
  form.Show();
  auto& late = form.Add<ComboBox>("late");
  EXPECT_TRUE(late.HasOwnWindow());
  late.SetItems({"uno"});
  EXPECT_EQ(toolkit.Find(form)->Shown(late).items, std::vector<std::string>{"uno"});
}

}  // namespace
}  // namespace quellix
