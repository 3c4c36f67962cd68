/*
 * Opens the about window twice, first by the panel's button and then by mn_about, and checks its
 * layout, its links and its closing. The checks are posted beforehand because the opening call
 * returns only after the window has closed, so each posted action must close it at the end.
 */
#include "ui/frm_about.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"

namespace quellix {
namespace {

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
    const TwipRect name = a.Name().Bounds();
    // The centre is 195 + 1162 = 1357; the tolerance of 1 absorbs the halves lost in integer
    // division.
    EXPECT_NEAR(name.left + name.width / 2, 195 + 2325 / 2, 1);  // centred on its designed box
    EXPECT_EQ(a.ver().GetAlignment(), Alignment::Right);
    EXPECT_EQ(a.GetChrome().box->Bounds(), (TwipRect{0, 0, 2820, 3120}));
    MoveOver(a, a.sito());
    EXPECT_TRUE(a.sito().GetFont().underline);
    // Leaving a link for the bare window keeps its underline; moving onto the other link takes it
    // away.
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
  // The second opening must show none of the first one's state: no lit button, red link or
  // underline.
  toolkit.Post([&] {
    FrmAbout& a = *panel->About();
    EXPECT_FALSE(IsLit(a.OkCommand()));
    EXPECT_EQ(a.autore().ForeColour(), Rgb(0, 0, 255));
    EXPECT_FALSE(a.autore().GetFont().underline);
    a.Unload();
  });
  panel->mn_about();
}

}  // namespace
}  // namespace quellix
