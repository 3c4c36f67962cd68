#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "ui/frm_options.hpp"

namespace quellix {
namespace {

// What the options window asks of the native side with long lists: one change for each
// operation of the window, however many entries it touches, and a native list that
// follows those changes alone shows what the list box holds.
class OptionsSpeed : public AppFixture {
 protected:
  // A list file with n entries in each list, capitals in the first.
  static std::string ListOf(int n) {
    std::string bytes;
    for (int list = 0; list < 4; ++list) {
      bytes += " " + std::to_string(n - 1) + " \r\n";
      for (int i = 0; i < n; ++i) bytes += "Voce " + std::to_string(i) + " della lista " + std::to_string(list) + "\r\n";
    }
    return bytes;
  }
  // Opens the options window through the panel; the actions run while it is open.
  void WithOptions(std::function<void(FrmOptions&, HeadlessForm&)> actions) {
    toolkit.Post([this, actions] {
      FrmOptions& o = *panel->Options();
      actions(o, *Native(o));
    });
    ClickOn(*panel, panel->Cmd(Command::Options));
  }
  static std::vector<HeadlessForm::ShownItem> Held(const ListBox& list) {
    std::vector<HeadlessForm::ShownItem> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back({list.Item(i), list.Selected(i)});
    return out;
  }
  static std::vector<HeadlessForm::ListBoxChangeSeen> ChangesOf(HeadlessForm& native, const ListBox& list) {
    std::vector<HeadlessForm::ListBoxChangeSeen> out;
    for (const auto& c : native.ListBoxChanges())
      if (c.list == &list) out.push_back(c);
    return out;
  }
};

TEST_F(OptionsSpeed, EachOperationIsOneChangeForTheNativeList) {
  struct Case {
    int entries;
    int selected;  // every second entry from the top, or all of them
    bool all;
  } cases[] = {{1, 1, true}, {3, 3, true}, {10, 0, false}, {10, 5, false}, {1000, 500, false},
               {10000, 5000, false}, {10000, 10000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " entries, " + std::to_string(c.selected) + " selected");
    PutList(ListOf(c.entries));
    Start();
    toolkit.messages_.clear();
    WithOptions([&](FrmOptions& o, HeadlessForm& native) {
      // Opening: each list filled in one change.
      for (int i = 0; i < 4; ++i) {
        const auto changes = ChangesOf(native, o.list(i));
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].kind, ListBoxChange::Kind::Replaced);
        EXPECT_EQ(native.Shown(o.list(i)), Held(o.list(i)));
        EXPECT_EQ(o.list(i).ListCount(), c.entries);
      }
      EXPECT_EQ(o.list(0).Item(0), "voce 0 della lista 0");
      EXPECT_EQ(o.list(3).Item(0), "Voce 0 della lista 3");

      // Switching pages changes no list.
      native.ListBoxChanges().clear();
      o.SelectTab(2);
      o.SelectTab(0);
      EXPECT_TRUE(native.ListBoxChanges().empty());

      std::vector<int> chosen;
      for (int i = 0; static_cast<int>(chosen.size()) < c.selected; i += c.all ? 1 : 2) chosen.push_back(i);
      native.SelectInList(o.list(0), chosen);
      ClickOn(o, o.DeleteButton(0));
      const auto deleted = ChangesOf(native, o.list(0));
      const int gone = c.all ? c.selected - 1 : c.selected;
      if (gone == 0) {
        EXPECT_TRUE(deleted.empty());
      } else {
        ASSERT_EQ(deleted.size(), 1u);
        EXPECT_EQ(deleted[0].kind, ListBoxChange::Kind::Removed);
        EXPECT_EQ(deleted[0].removed, static_cast<std::size_t>(gone));
      }
      EXPECT_EQ(toolkit.messages_.size(), c.all ? 1u : 0u);
      EXPECT_EQ(o.list(0).ListCount(), c.entries - gone);
      // The entries that were not selected keep their order; with all selected the last
      // one stays, still selected.
      if (c.selected > 0 && !c.all) {
        EXPECT_EQ(o.list(0).Item(0), "voce 1 della lista 0");
      }
      if (c.all) {
        EXPECT_TRUE(o.list(0).Selected(0));
      }
      EXPECT_EQ(native.Shown(o.list(0)), Held(o.list(0)));

      // "Aggiungi" of one entry: one change.
      native.ListBoxChanges().clear();
      toolkit.AnswerNextInputBox("Nuova");
      ClickOn(o, o.AddButton(0));
      ASSERT_EQ(native.ListBoxChanges().size(), 1u);
      EXPECT_EQ(native.ListBoxChanges()[0].kind, ListBoxChange::Kind::Appended);
      EXPECT_EQ(native.Shown(o.list(0)), Held(o.list(0)));

      native.ListBoxChanges().clear();
      ClickOn(o, o.Cmd(0));
      EXPECT_TRUE(native.ListBoxChanges().empty());
    });
    EXPECT_EQ(panel->Options(), nullptr);
    const auto& equal = app->Rules().Lists()[ListKind::EqualList];
    ASSERT_EQ(equal.size(), static_cast<std::size_t>(c.entries - (c.all ? c.selected - 1 : c.selected) + 1));
    EXPECT_EQ(equal.back(), "Nuova");
    EXPECT_EQ(app->Rules().Lists()[ListKind::NeverList].size(), static_cast<std::size_t>(c.entries));
  }
}

}  // namespace
}  // namespace quellix
