/*
 * Drives the options window, the about window and the title picker with simulated mouse input,
 * then checks the list file, the settings, the lists in memory and the look of the controls. For
 * the two windows the checks are posted first and the opening call is made second, so they run
 * while that call is still being handled; each posted action ends by closing its window. The
 * picker is driven by a press, moves and a release on one control of the panel.
 */
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "engine/list_file.hpp"
#include "ui/frm_about.hpp"
#include "ui/frm_options.hpp"
#include "ui/target_picker.hpp"

namespace quellix {
namespace {

// The lists used by the window tests: capitals in every list, three equal entries.
const char* kLists = " 2 \r\nUno\r\ndue\r\ntre\r\n 0 \r\nParola\r\n 0 \r\nSimile #\r\n 0 \r\nMai Chiudere\r\n";

class OptionsTest : public AppFixture {
 protected:
  // Opens the options window through the panel; the actions run while it is open.
  void WithOptions(std::function<void(FrmOptions&)> actions) {
    // A test that has started its own panel keeps it; otherwise kLists must be written before
    // Start, which reads it.
    if (!panel) {
      PutList(kLists);
      Start();
    }
    // Posted before the click, because the click returns only after the window has closed. The
    // window is looked up when the action runs, since it does not exist yet at this point.
    toolkit.Post([this, actions] { actions(*panel->Options()); });
    ClickOn(*panel, panel->Cmd(Command::Options));
  }
};

TEST_F(OptionsTest, OpensOnTabZeroWithTheListsAndTheFrequency) {
  WithOptions([&](FrmOptions& o) {
    // The file holds "Uno", but the boxes of lists 0 to 2 show their entries in lower case; only
    // list 3 keeps its capitals.
    EXPECT_EQ(o.list(0).Items(), (std::vector<std::string>{"uno", "due", "tre"}));
    EXPECT_EQ(o.list(1).Items(), std::vector<std::string>{"parola"});
    EXPECT_EQ(o.list(3).Items(), std::vector<std::string>{"Mai Chiudere"});  // as stored
    EXPECT_EQ(o.frec().Text(), "2");
    EXPECT_EQ(Native(o)->FocusedControl(), &o.frec());
    EXPECT_TRUE(o.PTab(0).Visible());
    EXPECT_FALSE(o.PTab(2).Visible());
    o.SelectTab(2);
    o.Unload();
  });
  WithOptions([&](FrmOptions& o) {
    EXPECT_TRUE(o.PTab(0).Visible());  // every opening starts on tab 0
    EXPECT_EQ(o.RTab(2).FillColour(), Rgb(255, 192, 128));
    o.Unload();
  });
}

TEST_F(OptionsTest, TabsSelectAndHoverByTheirCaptionsOnly) {
  WithOptions([&](FrmOptions& o) {
    // Start and end are the x positions, in twips, of the line that marks the selected tab.
    // Neighbouring spans lie 15 twips apart, as from 840 to 855.
    struct Case {
      int tab, start, end;
    } cases[] = {{0, 60, 840}, {1, 855, 1845}, {2, 1860, 2520}, {3, 2535, 3405}};
    for (const auto& c : cases) {
      ClickOn(o, o.LTab(c.tab));
      EXPECT_EQ(o.L().From().x, c.start);
      EXPECT_EQ(o.L().To().x, c.end);
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(o.RTab(j).FillColour(), j == c.tab ? Rgb(255, 255, 128) : Rgb(255, 192, 128));
        EXPECT_EQ(o.PTab(j).Visible(), j == c.tab);
      }
    }
    ClickOn(o, o.LTab(0));
    MoveOver(o, o.LTab(2));
    EXPECT_EQ(o.RTab(2).FillColour(), Rgb(255, 192, 192));
    o.NativeMouseMove(0, 0, {1000, 2000}, {});  // onto the page: tab 2 stays lit
    EXPECT_EQ(o.RTab(2).FillColour(), Rgb(255, 192, 192));
    MoveOver(o, o.LTab(0));  // the selected tab's caption unlights the others
    EXPECT_EQ(o.RTab(2).FillColour(), Rgb(255, 192, 128));
    EXPECT_EQ(o.RTab(0).FillColour(), Rgb(255, 255, 128));
    // A click on a tab shape beside its caption selects nothing.
    const TwipRect shape = o.RTab(3).Bounds();
    o.NativeMouseDown(kLeftButton, 0, {shape.Right() - 20, 340}, {});
    o.NativeMouseUp(kLeftButton, 0, {shape.Right() - 20, 340}, {});
    EXPECT_FALSE(o.PTab(3).Visible());
    o.Unload();
  });
}

TEST_F(OptionsTest, AddAndDeleteKeepOneEntryAtLeast) {
  WithOptions([&](FrmOptions& o) {
    // The carriage return is dropped, while the outer spaces and the capitals stay. With three
    // entries present, the new one becomes item 3.
    toolkit.AnswerNextInputBox("  Nuova\rVoce ");
    ClickOn(o, o.Add_(0));
    ASSERT_EQ(toolkit.inputPrompts_.size(), 1u);
    EXPECT_EQ(toolkit.inputPrompts_[0].prompt, "Inserisci la striga:");
    EXPECT_EQ(toolkit.inputPrompts_[0].title, "Aggiungi");
    EXPECT_EQ(o.list(0).Item(3), "  NuovaVoce ");
    ClickOn(o, o.Add_(0));  // Cancel gives the empty text: nothing added
    EXPECT_EQ(o.list(0).ListCount(), 4);

    o.SelectTab(1);
    ClickOn(o, o.Canc(1));  // nothing selected: nothing happens
    EXPECT_TRUE(toolkit.messages_.empty());
    o.list(1).SetSelected(0, true);
    ClickOn(o, o.Canc(1));  // the only entry
    EXPECT_EQ(toolkit.messages_.back(), kLastEntryMessage);
    EXPECT_EQ(o.list(1).ListCount(), 1);

    o.SelectTab(0);
    o.list(0).SetSelected(1, true);
    ClickOn(o, o.Canc(0));
    EXPECT_EQ(o.list(0).Items(), (std::vector<std::string>{"uno", "tre", "  NuovaVoce "}));
    // With all three selected, uno and tre go, and the last entry is refused with a single message
    // and stays selected. The earlier refusal is cleared below so that it is not counted.
    for (int i = 0; i < 3; ++i) o.list(0).SetSelected(i, true);
    toolkit.messages_.clear();
    ClickOn(o, o.Canc(0));
    EXPECT_EQ(o.list(0).Items(), std::vector<std::string>{"  NuovaVoce "});
    EXPECT_TRUE(o.list(0).Selected(0));
    EXPECT_EQ(toolkit.messages_.size(), 1u);
    o.Unload();
  });
}

TEST_F(OptionsTest, OkWritesTheListBoxesAndTheFrequency) {
  WithOptions([&](FrmOptions& o) {
    o.list(1).AddItem("Con Maiuscole");
    o.frec().TextFromNative("4");
    ClickOn(o, o.Cmd(0));
  });
  EXPECT_EQ(panel->Options(), nullptr);
  // The number before each list is its highest index, so list 1 goes from 0 to 1 with its second
  // entry. The save takes the text of the boxes, which turns "Uno" in the file into "uno".
  EXPECT_EQ(GetList(),
            " 2 \r\nuno\r\ndue\r\ntre\r\n 1 \r\nparola\r\nCon Maiuscole\r\n 0 \r\nsimile #\r\n 0 \r\nMai Chiudere\r\n");
  EXPECT_EQ(app->Lists()[ListKind::WordList][1], "Con Maiuscole");
  // The field holds times a second: 4 gives 1000 / 4 = 250 milliseconds, and the setting keeps the
  // milliseconds.
  EXPECT_EQ(app->Interval(), 250);
  EXPECT_EQ(Setting("Interval"), "250");
}

TEST_F(OptionsTest, CancelAndTheCloseImageDropEveryEdit) {
  PutList(kLists);
  Start();
  const auto before = app->Lists();
  for (bool closeImage : {false, true}) {
    WithOptions([&](FrmOptions& o) {
      o.list(0).AddItem("x");
      o.frec().TextFromNative("10");
      if (closeImage)
        ClickOn(o, *o.GetChrome().close);
      else
        ClickOn(o, o.Cmd(2));
    });
    // Even a save without edits would show here, because it would write "Uno" back in lower case.
    EXPECT_EQ(GetList(), kLists);
    EXPECT_EQ(app->Lists(), before);
    EXPECT_EQ(app->Interval(), 500);
  }
}

TEST_F(OptionsTest, AFrequencyOutOfRangeKeepsTheWindowOpenAfterTheListsAreSaved) {
  WithOptions([&](FrmOptions& o) {
    o.list(0).AddItem("nuova");
    o.frec().TextFromNative("1001");
    ClickOn(o, o.Cmd(0));
    EXPECT_TRUE(o.Loaded());
    EXPECT_EQ(toolkit.messages_.back(), kFrequencyMessage);
    // OK saves the lists first and checks the frequency afterwards, so the new entry is already in
    // force while the interval is untouched.
    EXPECT_EQ(app->Lists()[ListKind::EqualList].back(), "nuova");
    EXPECT_EQ(app->Interval(), 500);
    EXPECT_EQ(Setting("Interval"), "<absent>");
    o.frec().TextFromNative("5");
    ClickOn(o, o.Cmd(0));
    EXPECT_FALSE(o.Loaded());
  });
  EXPECT_EQ(app->Interval(), 200);
}

TEST_F(OptionsTest, AFailedWriteKeepsTheWindowOpenWithItsEdits) {
  WithOptions([&](FrmOptions& o) {
    // A directory under the name of the temporary file keeps the save from creating that file.
    std::filesystem::create_directory(folder / "Quellix.list.tmp");
    o.list(0).AddItem("nuova");
    o.frec().TextFromNative("4");
    ClickOn(o, o.Cmd(0));
    EXPECT_TRUE(o.Loaded());
    EXPECT_NE(toolkit.messages_.back().find("Impossibile salvare"), std::string::npos);
    EXPECT_EQ(o.list(0).ListCount(), 4);
    EXPECT_EQ(app->Interval(), 500);
    o.Unload();
  });
  EXPECT_EQ(GetList(), kLists);
}

TEST_F(OptionsTest, TheButtonsLightByTheirGroups) {
  WithOptions([&](FrmOptions& o) {
    o.SelectTab(1);
    // Canc(1) is lit first so that the move to Add_(1), in the same group, has something to put
    // out.
    MoveOver(o, o.Canc(1));
    MoveOver(o, o.Add_(1));
    EXPECT_TRUE(IsLit(o.Add_(1)));
    EXPECT_FALSE(IsLit(o.Canc(1)));
    EXPECT_FALSE(IsLit(o.Add_(0)));
    MoveOver(o, o.Cmd(2));
    MoveOver(o, o.Help(1));  // the image over "Manuale d'uso" does not light it
    EXPECT_TRUE(IsLit(o.Cmd(2)));
    EXPECT_FALSE(IsLit(o.Cmd(1)));
    ClickOn(o, o.Help(1));
    EXPECT_EQ(desktop.Log().back().target, (folder / "ReadMe.txt").string());
    o.Unload();
  });
}

class AboutTest : public AppFixture {};

TEST_F(AboutTest, ShowsTheVersionAndHandsTheLinksToTheShell) {
  Start();
  EXPECT_EQ(VersionCaption({2, 5, 12}), "Versione: 2.5.12");
  toolkit.Post([&] {
    FrmAbout& a = *panel->About();
    EXPECT_EQ(a.ver().Caption(), "Versione: 2.5.12");
    // Every label stays inside the window, the big name in its substitute size included.
    for (const auto& c : a.Controls()) {
      EXPECT_GE(c->Bounds().left, 0) << c->Name();
      EXPECT_LE(c->Bounds().Right(), 2820) << c->Name();
    }
    // The substitute font may change the label's width but not its centre: 195 + 2325 / 2 is 1357
    // in whole twips, and the tolerance of 1 allows for halving an odd width.
    const TwipRect name = a.Name().Bounds();
    EXPECT_NEAR(name.left + name.width / 2, 195 + 2325 / 2, 1);  // centred on its designed box
    EXPECT_EQ(a.ver().GetAlignment(), Alignment::Right);
    EXPECT_EQ(a.GetChrome().box->Bounds(), (TwipRect{0, 0, 2820, 3120}));
    MoveOver(a, a.sito());
    EXPECT_TRUE(a.sito().GetFont().underline);
    a.NativeMouseMove(0, 0, {100, 2900}, {});
    EXPECT_TRUE(a.sito().GetFont().underline);
    MoveOver(a, a.autore());
    EXPECT_FALSE(a.sito().GetFont().underline);
    EXPECT_TRUE(a.autore().GetFont().underline);
    desktop.SetShellOpenResult(false);  // no mail program: the link turns red all the same
    ClickOn(a, a.autore());
    EXPECT_EQ(desktop.Log().back().target.rfind("mailto:", 0), 0u);
    EXPECT_EQ(desktop.Log().back().show, ShowMode::Hidden);
    EXPECT_EQ(a.autore().ForeColour(), Rgb(255, 0, 0));
    EXPECT_EQ(a.sito().ForeColour(), Rgb(0, 0, 255));
    MoveOver(a, a.OkCommand());
    EXPECT_TRUE(IsLit(a.OkCommand()));
    ClickOn(a, a.OkCommand());
  });
  ClickOn(*panel, panel->Cmd(Command::About));
  EXPECT_EQ(panel->About(), nullptr);
  // The first visit ended with a lit button and a red, underlined link; the next opening must show
  // none of these.
  toolkit.Post([&] {
    FrmAbout& a = *panel->About();
    EXPECT_FALSE(IsLit(a.OkCommand()));
    EXPECT_EQ(a.autore().ForeColour(), Rgb(0, 0, 255));
    EXPECT_FALSE(a.autore().GetFont().underline);
    a.Unload();
  });
  panel->mn_about();
}

// Cases for picking a window's title with the mouse. The moves pick the title; the release appends
// it to the equal list, saves the list and closes matching windows, unless the title is refused.
class PickerTest : public AppFixture {
 protected:
  // A drag from sel onto a screen point, with the given button, over the given moves.
  void Drag(PixelPoint to, int button = kLeftButton, int moves = 2) {
    auto& p = *panel;
    p.NativeControlMouseDown(p.sel(), button, 0, {100, 100});
    EXPECT_EQ(toolkit.applicationPointer_, Pointer::Hand);
    for (int i = 0; i < moves; ++i) {
      // Set before the move, because the pick looks at the cursor's place on the screen and not at
      // the coordinates of the move.
      desktop.SetCursor(to);
      p.NativeControlMouseMove(p.sel(), button, 0, {100 + 300 * i, 100});
    }
    p.NativeControlMouseUp(p.sel(), button, 0, {900, 100});
    EXPECT_EQ(toolkit.applicationPointer_, Pointer::Default);
  }
  const ListEntries& Equal() { return app->Lists()[ListKind::EqualList]; }
};

TEST_F(PickerTest, AddsTheNormalisedTitleWritesTheFileAndClosesTheWindow) {
  PutList(kLists);
  Start();
  const auto ie = desktop.AddWindow(SimWindow("Foo - Microsoft Internet Explorer").At({100, 100, 400, 300}));
  Drag({150, 150});
  EXPECT_EQ(Equal().back(), "foo");
  EXPECT_EQ(panel->pickedTitle(), "foo");
  // The entry lands at the end of the first list, just before the next header. "Parola" keeps its
  // capital here, whereas OK in the options window would write it in lower case.
  EXPECT_NE(GetList().find("\r\nfoo\r\n 0 \r\nParola"), std::string::npos);
  EXPECT_FALSE(desktop.Exists(ie));
  EXPECT_EQ(panel->status().Caption(), "Chiuse 1 finestre moleste.");
}

TEST(PickedTitle, TheOfflineEndingGoesBeforeTheBrowserOne) {
  const Cp1252Text ansi;
  // The browser's ending goes whatever its capitals and wherever it stands: the third title loses
  // two and becomes "a b". Outer spaces are kept.
  struct Case {
    const char* title;
    const char* entry;
  } cases[] = {
      {"Foo - Microsoft Internet Explorer", "foo"},
      {"Foo - Microsoft Internet Explorer - [Non in linea]", "foo"},
      {"A - microsoft internet explorer B - microsoft internet explorer", "a b"},
      {" Spazi ", " spazi "},
      {"OK", "ok"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalisePickedTitle(ansi, c.title), c.entry) << c.title;
  // The length is given because a plain literal would stop at the inner zero. It counts 18
  // characters and the literal's closing zero; both zeros and the carriage return go, and 16
  // characters remain.
  EXPECT_EQ(CleanPickedText(std::string("riga uno\r\nriga\0due", 19)), "riga uno\nrigadue");
}

TEST_F(PickerTest, RefusesProtectedTitlesByExactCaseAndTheShellsWindows) {
  PutList(" 0 \r\nuno\r\n 0 \r\nw\r\n 0 \r\np\r\n 0 \r\nmai chiudere\r\n");
  Start();
  const auto before = GetList();
  desktop.AddWindow(SimWindow("mai chiudere").At({0, 0, 100, 100}));
  Drag({50, 50});
  EXPECT_EQ(GetList(), before);
  EXPECT_EQ(panel->status().Caption(), "mai chiudere");
  desktop.AddWindow(SimWindow("Program Manager").At({0, 0, 100, 100}).Shell());
  Drag({50, 50});
  EXPECT_EQ(GetList(), before);
  // A press and release without a move after a refusal adds nothing and says nothing.
  Drag({50, 50}, kLeftButton, 0);
  EXPECT_EQ(GetList(), before);
  EXPECT_EQ(Equal().size(), 1u);
  EXPECT_TRUE(toolkit.messages_.empty());
  EXPECT_EQ(app->Count(), 0);
  const auto other = desktop.AddWindow(SimWindow("Mai Chiudere").At({0, 0, 100, 100}));
  Drag({50, 50});
  EXPECT_EQ(Equal().back(), "mai chiudere");  // other capitals are appended...
  EXPECT_TRUE(desktop.Exists(other));         // ...yet NeverList still protects the window
}

TEST_F(PickerTest, ShowsTheTitleUnderThePointerInTheStatusLine) {
  // The last list holds the title in the same bytes, so the pick is shown and then refused. In
  // code page 1252 the byte e0 is "à" and 80 is the euro sign.
  PutList(" 0 \r\nuno\r\n 0 \r\nw\r\n 0 \r\np\r\n 0 \r\nPubblicit\xe0 \x80 1\r\n");
  Start();
  const auto before = GetList();
  desktop.AddWindow(SimWindow("Pubblicit\xe0 \x80 1").At({0, 0, 100, 100}));
  Drag({50, 50});
  // The title is ANSI; the label shows it with the code page's own letters.
  EXPECT_EQ(panel->status().Caption(), "Pubblicit\u00e0 \u20ac 1");
  EXPECT_EQ(GetList(), before);
}

TEST_F(PickerTest, WithoutALeftMoveTheLastPickIsAppendedAgain) {
  PutList(kLists);
  Start();
  desktop.AddWindow(SimWindow("Uno Due").At({0, 0, 100, 100}).Ignores());
  Drag({50, 50}, kLeftButton, 0);  // no move before the first pick: the empty entry
  EXPECT_EQ(Equal().back(), "");
  Drag({50, 50});
  Drag({900, 900}, kRightButton);  // the right button captures nothing
  // Three entries from the file, the empty one and the title twice: 3 + 1 + 2 = 6.
  EXPECT_EQ(Equal().size(), 6u);
  EXPECT_EQ(Equal()[4], "uno due");
  EXPECT_EQ(Equal()[5], "uno due");
  // The window ignores the request to close, so it is counted again at the second "uno due"; the
  // empty entry matched nothing.
  EXPECT_EQ(app->Count(), 2);
}

TEST_F(PickerTest, PicksAtScreenPixelsWhateverTheTwipsPerPixel) {
  for (int twipsPerPixel : {15, 12, 10}) {
    SCOPED_TRACE(twipsPerPixel);
    ScaledApp app(*this, twipsPerPixel);
    FrmMain& p = *app.panel;
    // The window covers the single pixel (700, 500), so a conversion that is off by one pixel
    // misses it.
    const auto w = desktop.AddWindow(SimWindow("Pixel " + std::to_string(twipsPerPixel)).At({700, 500, 701, 501}).Ignores());
    p.NativeControlMouseDown(p.sel(), kLeftButton, 0, {0, 0});
    desktop.SetCursor({700, 500});
    // The event's own position points elsewhere: at 15 twips a pixel, 9000 is 600, not 700.
    p.NativeControlMouseMove(p.sel(), kLeftButton, 0, {9000, 7000});
    EXPECT_EQ(p.pickedTitle(), "Pixel " + std::to_string(twipsPerPixel));
    p.NativeControlMouseUp(p.sel(), kLeftButton, 0, {9000, 7000});
    desktop.RemoveWindow(w);
  }
}

TEST_F(PickerTest, AFailedWriteKeepsTheEntryAndAFullListRefuses) {
  PutList(kLists);
  Start();
  desktop.AddWindow(SimWindow("Ostinata").At({0, 0, 100, 100}).Ignores());
  std::filesystem::create_directory(folder / "Quellix.list.tmp");
  Drag({50, 50});
  // The save fails after the entry has joined the list in memory, and the entry is not taken back;
  // only the file stays as it was.
  EXPECT_NE(toolkit.messages_.back().find("Impossibile salvare"), std::string::npos);
  EXPECT_EQ(Equal().back(), "ostinata");
  EXPECT_EQ(GetList(), kLists);
  std::filesystem::remove(folder / "Quellix.list.tmp");

  // The header is again the highest index: 32767 announces 32768 entries, the size at which the
  // list takes no more.
  std::string full = " 32767 \r\n";
  for (int i = 0; i < 32768; ++i) full += "x\r\n";
  PutList(full + " 0 \r\nw\r\n 0 \r\np\r\n 0 \r\nn\r\n");
  Start();  // the full list, read at start
  ASSERT_EQ(Equal().size(), 32768u);
  Drag({50, 50});
  EXPECT_NE(toolkit.messages_.back().find("piena"), std::string::npos);
  EXPECT_EQ(Equal().size(), 32768u);
}

}  // namespace
}  // namespace quellix
