/*
 * Plays mouse gestures on the panel's sel control over a simulated desktop and checks what a pick
 * leaves behind: the entry in EqualList, the list file, the status line and the target window. A
 * move captures the title under the desktop's cursor, and the release normalises it, appends it
 * and asks matching windows to close. Each fixture test puts its lists in place before Start,
 * which reads them. The text rules are also checked alone, without a panel.
 */
#include "ui/target_picker.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "engine/list_file.hpp"

namespace quellix {
namespace {

// The lists used by the window tests: capitals in every list, three equal entries.
const char* kLists = " 2 \r\nUno\r\ndue\r\ntre\r\n 0 \r\nParola\r\n 0 \r\nSimile #\r\n 0 \r\nMai Chiudere\r\n";

class PickerTest : public AppFixture {
 protected:
  // A drag from sel onto a screen point, with the given button, over the given moves.
  void Drag(PixelPoint to, int button = kLeftButton, int moves = 2) {
    auto& p = *panel;
    p.NativeControlMouseDown(p.sel(), button, 0, {100, 100});
    EXPECT_EQ(toolkit.applicationPointer_, Pointer::Hand);
    // With moves at 0 the gesture is a bare press and release, so the release works with whatever
    // an earlier gesture left.
    for (int i = 0; i < moves; ++i) {
      desktop.SetCursor(to);
      p.NativeControlMouseMove(p.sel(), button, 0, {100 + 300 * i, 100});
    }
    p.NativeControlMouseUp(p.sel(), button, 0, {900, 100});
    EXPECT_EQ(toolkit.applicationPointer_, Pointer::Default);
  }
  const ListEntries& Equal() { return app->Rules().Lists()[ListKind::EqualList]; }
};

TEST_F(PickerTest, AddsTheNormalisedTitleWritesTheFileAndClosesTheWindow) {
  PutList(kLists);
  Start();
  const auto ie = desktop.AddWindow(SimWindow("Foo - Microsoft Internet Explorer").At({100, 100, 400, 300}));
  Drag({150, 150});
  EXPECT_EQ(Equal().back(), "foo");
  EXPECT_EQ(panel->pickedTitle(), "foo");
  // The new entry must stand last in its own list, directly before the next list's header.
  EXPECT_NE(GetList().find("\r\nfoo\r\n 0 \r\nParola"), std::string::npos);
  EXPECT_FALSE(desktop.Exists(ie));
  EXPECT_EQ(panel->status().Caption(), "Chiuse 1 finestre moleste.");
}

TEST(PickedTitle, TheOfflineEndingGoesBeforeTheBrowserOne) {
  const Cp1252Text ansi;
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
  // Case is ignored and each browser ending goes, so the third title leaves "A" and " B", lowered
  // to "a b". Outer spaces stay.
  for (const auto& c : cases) EXPECT_EQ(NormalisePickedTitle(ansi, c.title), c.entry) << c.title;
  // The length is explicit because a plain C string would stop at the inner NUL. The 19 bytes
  // include the closing NUL too; both are dropped, and CR LF becomes LF.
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
  // The refusal compares the title as it stands, so these capitals get past the entry "mai
  // chiudere".
  const auto other = desktop.AddWindow(SimWindow("Mai Chiudere").At({0, 0, 100, 100}));
  Drag({50, 50});
  EXPECT_EQ(Equal().back(), "mai chiudere");  // other capitals are appended...
  EXPECT_TRUE(desktop.Exists(other));         // ...yet NeverList still protects the window
}

TEST_F(PickerTest, ShowsTheTitleUnderThePointerInTheStatusLine) {
  // The title is in the last list, so the pick is refused and the caption keeps the title instead
  // of a count of closed windows. The space after each hex escape ends it; a hex digit there would
  // be read as part of it.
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
  // Three entries from the file, then the empty one, then "uno due" twice: the right-button
  // release appends the earlier pick again.
  EXPECT_EQ(Equal().size(), 6u);
  EXPECT_EQ(Equal()[4], "uno due");
  EXPECT_EQ(Equal()[5], "uno due");
  // Ignores keeps the window open, so both "uno due" picks can ask it to close.
  EXPECT_EQ(app->Count(), 2);
}

TEST_F(PickerTest, PicksAtScreenPixelsWhateverTheScale) {
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    ScaledApp app(*this, dpi);
    FrmMain& p = *app.panel;
    // The window covers a single pixel, so a point scaled even slightly would miss it.
    const auto w = desktop.AddWindow(SimWindow("Pixel " + std::to_string(dpi)).At({700, 500, 701, 501}).Ignores());
    p.NativeControlMouseDown(p.sel(), kLeftButton, 0, {0, 0});
    desktop.SetCursor({700, 500});
    // The event's own coordinates are far from the window, which shows that the cursor's position
    // decides.
    p.NativeControlMouseMove(p.sel(), kLeftButton, 0, {9000, 7000});
    // Before the release the title still has its capitals.
    EXPECT_EQ(p.pickedTitle(), "Pixel " + std::to_string(dpi));
    p.NativeControlMouseUp(p.sel(), kLeftButton, 0, {9000, 7000});
    desktop.RemoveWindow(w);
  }
}

TEST_F(PickerTest, AFailedWriteKeepsTheEntryAndAFullListRefuses) {
  PutList(kLists);
  Start();
  desktop.AddWindow(SimWindow("Ostinata").At({0, 0, 100, 100}).Ignores());
  // A folder under the temporary file's name makes the save fail before the list file is touched.
  std::filesystem::create_directory(folder / "Quellix.list.tmp");
  Drag({50, 50});
  EXPECT_NE(toolkit.messages_.back().find("Impossibile salvare"), std::string::npos);
  EXPECT_EQ(Equal().back(), "ostinata");
  EXPECT_EQ(GetList(), kLists);
  std::filesystem::remove(folder / "Quellix.list.tmp");

  // A header holds the last index, not the count: 32767 announces 32768 entries, as " 0 "
  // announces one.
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
