/*
 * Drives the options window as a user would and checks what reaches the list file, the running
 * rules, the timer interval and the stored setting. The tests hand their actions to the fixture,
 * which queues them and then opens the window from the panel, so they run inside the window's own
 * loop and have to close it before the opening click can return. What they leave behind is checked
 * after that, through the panel, the application and the file. The cases cover tabs, adding and
 * deleting entries, OK, cancelling, a refused frequency, a failed write and button lighting.
 */
#include "ui/frm_options.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "engine/list_file.hpp"

namespace quellix {
namespace {

// The lists used by the window tests: capitals in every list, three equal entries.
const char* kLists = " 2 \r\nUno\r\ndue\r\ntre\r\n 0 \r\nParola\r\n 0 \r\nSimile #\r\n 0 \r\nMai Chiudere\r\n";

class OptionsTest : public AppFixture {
 protected:
  // Opens the options window through the panel; the actions run while it is open.
  void WithOptions(std::function<void(FrmOptions&)> actions) {
    // A first call writes the lists before Start, because Start reads them. Once a panel exists,
    // whether from an earlier call or from the test's own Start, the same run goes on with its
    // lists as they now stand.
    if (!panel) {
      PutList(kLists);
      Start();
    }
    // Queued before the click, because ClickOn returns only after the window has closed; an action
    // queued later would find no window. The lambda copies actions and reads panel->Options() only
    // when it runs, while the window is open.
    toolkit.Post([this, actions] { actions(*panel->Options()); });
    ClickOn(*panel, panel->Cmd(Command::Options));
  }
};

TEST_F(OptionsTest, OpensOnTabZeroWithTheListsAndTheFrequency) {
  WithOptions([&](FrmOptions& o) {
    // The first three lists are shown in lower case, so "Uno" in the file becomes "uno" here; only
    // the fourth keeps its capitals.
    EXPECT_EQ(o.list(0).Items(), (std::vector<std::string>{"uno", "due", "tre"}));
    EXPECT_EQ(o.list(1).Items(), std::vector<std::string>{"parola"});
    EXPECT_EQ(o.list(3).Items(), std::vector<std::string>{"Mai Chiudere"});  // as stored
    // The box shows passes per second, not milliseconds: the default interval of 500 gives 1000 /
    // 500 = 2.
    EXPECT_EQ(o.FrequencyBox().Text(), "2");
    EXPECT_EQ(Native(o)->FocusedControl(), &o.FrequencyBox());
    EXPECT_TRUE(o.TabPage(0).Visible());
    EXPECT_FALSE(o.TabPage(2).Visible());
    o.SelectTab(2);
    o.Unload();
  });
  WithOptions([&](FrmOptions& o) {
    EXPECT_TRUE(o.TabPage(0).Visible());  // every opening starts on tab 0
    EXPECT_EQ(o.TabShape(2).FillColour(), Rgb(255, 192, 128));
    o.Unload();
  });
}

TEST_F(OptionsTest, TabsSelectAndHoverByTheirCaptionsOnly) {
  WithOptions([&](FrmOptions& o) {
    struct Case {
      // Left and right ends, in twips, of the gap under the selected tab. Neighbours lie 15 apart:
      // tab 0 ends at 840 and tab 1 starts at 855.
      int tab, start, end;
    } cases[] = {{0, 60, 840}, {1, 855, 1845}, {2, 1860, 2520}, {3, 2535, 3405}};
    for (const auto& c : cases) {
      ClickOn(o, o.TabCaption(c.tab));
      EXPECT_EQ(o.SelectedTabGap().From().x, c.start);
      EXPECT_EQ(o.SelectedTabGap().To().x, c.end);
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(o.TabShape(j).FillColour(), j == c.tab ? Rgb(255, 255, 128) : Rgb(255, 192, 128));
        EXPECT_EQ(o.TabPage(j).Visible(), j == c.tab);
      }
    }
    ClickOn(o, o.TabCaption(0));
    MoveOver(o, o.TabCaption(2));
    EXPECT_EQ(o.TabShape(2).FillColour(), Rgb(255, 192, 192));
    o.NativeMouseMove(0, 0, {1000, 2000}, {});  // onto the page: tab 2 stays lit
    EXPECT_EQ(o.TabShape(2).FillColour(), Rgb(255, 192, 192));
    MoveOver(o, o.TabCaption(0));  // the selected tab's caption unlights the others
    EXPECT_EQ(o.TabShape(2).FillColour(), Rgb(255, 192, 128));
    EXPECT_EQ(o.TabShape(0).FillColour(), Rgb(255, 255, 128));
    // A click on a tab shape beside its caption selects nothing.
    const TwipRect shape = o.TabShape(3).Bounds();
    // A raw press and release at a point, since the spot has to miss the caption: 20 twips inside
    // the right edge of the shape.
    o.NativeMouseDown(kLeftButton, 0, {shape.Right() - 20, 340}, {});
    o.NativeMouseUp(kLeftButton, 0, {shape.Right() - 20, 340}, {});
    EXPECT_FALSE(o.TabPage(3).Visible());
    o.Unload();
  });
}

TEST_F(OptionsTest, AddAndDeleteKeepOneEntryAtLeast) {
  WithOptions([&](FrmOptions& o) {
    // The carriage return is dropped, while the outer spaces and the capitals stay. The list had
    // entries 0 to 2, so the new one is number 3.
    toolkit.AnswerNextInputBox("  Nuova\rVoce ");
    ClickOn(o, o.AddButton(0));
    ASSERT_EQ(toolkit.inputPrompts_.size(), 1u);
    EXPECT_EQ(toolkit.inputPrompts_[0].prompt, "Inserisci la striga:");
    EXPECT_EQ(toolkit.inputPrompts_[0].title, "Aggiungi");
    EXPECT_EQ(o.list(0).Item(3), "  NuovaVoce ");
    ClickOn(o, o.AddButton(0));  // Cancel gives the empty text: nothing added
    EXPECT_EQ(o.list(0).ListCount(), 4);

    o.SelectTab(1);
    ClickOn(o, o.DeleteButton(1));  // nothing selected: nothing happens
    EXPECT_TRUE(toolkit.messages_.empty());
    o.list(1).SetSelected(0, true);
    ClickOn(o, o.DeleteButton(1));  // the only entry
    EXPECT_EQ(toolkit.messages_.back(), kLastEntryMessage);
    EXPECT_EQ(o.list(1).ListCount(), 1);

    o.SelectTab(0);
    o.list(0).SetSelected(1, true);
    ClickOn(o, o.DeleteButton(0));
    EXPECT_EQ(o.list(0).Items(), (std::vector<std::string>{"uno", "tre", "  NuovaVoce "}));
    // With all three selected, deletion runs until one entry is left: the last survives, stays
    // selected, and the refusal is shown once.
    for (int i = 0; i < 3; ++i) o.list(0).SetSelected(i, true);
    toolkit.messages_.clear();
    ClickOn(o, o.DeleteButton(0));
    EXPECT_EQ(o.list(0).Items(), std::vector<std::string>{"  NuovaVoce "});
    EXPECT_TRUE(o.list(0).Selected(0));
    EXPECT_EQ(toolkit.messages_.size(), 1u);
    o.Unload();
  });
}

TEST_F(OptionsTest, OkWritesTheListBoxesAndTheFrequency) {
  WithOptions([&](FrmOptions& o) {
    // Put straight into the list box, so no input box is involved; OK has to save what the box
    // holds, whatever way it came there.
    o.list(1).AddItem("Con Maiuscole");
    o.FrequencyBox().TextFromNative("4");
    ClickOn(o, o.Cmd(0));
  });
  EXPECT_EQ(panel->Options(), nullptr);
  // The number before each list is its entry count less one, so two entries in the second list
  // give " 1 ". The entries lowered for display are written back lowered, while "Con Maiuscole"
  // keeps its capitals.
  EXPECT_EQ(GetList(),
            " 2 \r\nuno\r\ndue\r\ntre\r\n 1 \r\nparola\r\nCon Maiuscole\r\n 0 \r\nsimile #\r\n 0 \r\nMai Chiudere\r\n");
  EXPECT_EQ(app->Rules().Lists()[ListKind::WordList][1], "Con Maiuscole");
  // Four passes a second are stored as 1000 / 4 = 250 ms.
  EXPECT_EQ(app->Interval(), 250);
  EXPECT_EQ(Setting("Interval"), "250");
}

TEST_F(OptionsTest, CancelAndTheCloseImageDropEveryEdit) {
  PutList(kLists);
  Start();
  // A copy, not a reference, so that a change in the live rules would show in the comparison
  // below.
  const auto before = app->Rules().Lists();
  for (bool closeImage : {false, true}) {
    WithOptions([&](FrmOptions& o) {
      o.list(0).AddItem("x");
      o.FrequencyBox().TextFromNative("10");
      if (closeImage)
        ClickOn(o, *o.GetChrome().close);
      else
        ClickOn(o, o.Cmd(2));
    });
    // The file still has its capitals, so it was not even rewritten with the lowered entries that
    // the window shows.
    EXPECT_EQ(GetList(), kLists);
    EXPECT_EQ(app->Rules().Lists(), before);
    EXPECT_EQ(app->Interval(), 500);
  }
}

TEST_F(OptionsTest, AFrequencyOutOfRangeKeepsTheWindowOpenAfterTheListsAreSaved) {
  WithOptions([&](FrmOptions& o) {
    o.list(0).AddItem("nuova");
    // 1000 / 1001 is less than one millisecond. OK saves the lists before it looks at the
    // frequency, so the new entry is already in force while the interval and its setting are
    // untouched.
    o.FrequencyBox().TextFromNative("1001");
    ClickOn(o, o.Cmd(0));
    EXPECT_TRUE(o.Loaded());
    EXPECT_EQ(toolkit.messages_.back(), kFrequencyMessage);
    EXPECT_EQ(app->Rules().Lists()[ListKind::EqualList].back(), "nuova");
    EXPECT_EQ(app->Interval(), 500);
    EXPECT_EQ(Setting("Interval"), "<absent>");
    o.FrequencyBox().TextFromNative("5");
    ClickOn(o, o.Cmd(0));
    EXPECT_FALSE(o.Loaded());
  });
  EXPECT_EQ(app->Interval(), 200);
}

TEST_F(OptionsTest, AFailedWriteKeepsTheWindowOpenWithItsEdits) {
  WithOptions([&](FrmOptions& o) {
    // A folder with the temporary file's name makes the write fail before the real list file is
    // replaced.
    std::filesystem::create_directory(folder / "Quellix.list.tmp");
    o.list(0).AddItem("nuova");
    o.FrequencyBox().TextFromNative("4");
    ClickOn(o, o.Cmd(0));
    EXPECT_TRUE(o.Loaded());
    EXPECT_NE(toolkit.messages_.back().find("Impossibile salvare"), std::string::npos);
    EXPECT_EQ(o.list(0).ListCount(), 4);
    // A frequency of 4 would give 250; the failed list write stops OK before the interval is
    // changed.
    EXPECT_EQ(app->Interval(), 500);
    o.Unload();
  });
  EXPECT_EQ(GetList(), kLists);
}

TEST_F(OptionsTest, TheButtonsLightByTheirGroups) {
  WithOptions([&](FrmOptions& o) {
    o.SelectTab(1);
    MoveOver(o, o.DeleteButton(1));
    MoveOver(o, o.AddButton(1));
    EXPECT_TRUE(IsLit(o.AddButton(1)));
    EXPECT_FALSE(IsLit(o.DeleteButton(1)));
    // The buttons of another page stay unlit too, although they share the index-based arrays with
    // the lit one.
    EXPECT_FALSE(IsLit(o.AddButton(0)));
    MoveOver(o, o.Cmd(2));
    MoveOver(o, o.Help(1));  // the image over "Manuale d'uso" does not light it
    EXPECT_TRUE(IsLit(o.Cmd(2)));
    EXPECT_FALSE(IsLit(o.Cmd(1)));
    ClickOn(o, o.Help(1));
    EXPECT_EQ(desktop.Log().back().target, (folder / "ReadMe.txt").string());
    o.Unload();
  });
}

}  // namespace
}  // namespace quellix
