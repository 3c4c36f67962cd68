// The window that the form "Regola"'s picker is released on, read from the simulated
// desktop as the rules see it.
#include "app/picked_window.hpp"

#include <gtest/gtest.h>

#include "app/rule_preview.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"

namespace quellix {
namespace {

using Refusal = PickedWindow::Refusal;

// The declaration order matters: rules is built from desktop and ansi, so both must stand before
// it.
class PickedWindowTest : public ::testing::Test {
 protected:
  PickedWindowTest() : rules(desktop, ansi, FilterLists()) {
    // An update's pop-up: its texts and buttons, children added last first shown first.
    updater = desktop.AddWindow(SimWindow("  Aggiornamento DISPONIBILE  ").Program("Updater.exe").At({0, 0, 300, 200}));
    // A button without text, a hidden control and an edit that can be typed in are left out of
    // what the tests expect to read; a read-only edit counts as text.
    desktop.AddChild(updater, SimWindow("").Class("Button").At({100, 150, 140, 170}));
    desktop.AddChild(updater, SimWindow("Nascosto").Class("Static").Hidden());
    desktop.AddChild(updater, SimWindow("da scrivere").Class("Edit"));
    desktop.AddChild(updater, SimWindow("C:\\Programmi\\Updater").Class("Edit").ReadOnly());
    later = desktop.AddChild(updater, SimWindow(ansi.FromUtf8(" Più &tardi ")).Class("Button").At({200, 150, 280, 170}));
    desktop.AddChild(updater, SimWindow("&Installa").Class("Button").At({10, 150, 90, 170}));
    desktop.AddChild(updater, SimWindow(ansi.FromUtf8("È disponibile la versione 2.0 && più")).Class("Static").At({10, 10, 290, 40}));
  }

  SimDesktop desktop;
  Cp1252Text ansi;
  ListsOnly rules;
  WindowHandle updater, later;
};

TEST_F(PickedWindowTest, ReadsTheWindowOfTheControlUnderThePointerAsShown) {
  // The point lies in "Più &tardi" (200 to 280 across, 150 to 170 down), but the window picked is
  // the top-level one that holds the button.
  const PickedWindow picked = PickWindowAt(desktop, rules, {210, 160});
  EXPECT_EQ(picked.refusal, Refusal::None);
  EXPECT_EQ(picked.window, updater);
  EXPECT_EQ(picked.program, "Updater.exe");
  EXPECT_EQ(picked.title, "Aggiornamento DISPONIBILE");
  // The reverse of the order of adding. A single & marks a shortcut key and goes, && stands for
  // one &, and outer spaces are cut while capitals stay.
  EXPECT_EQ(picked.texts, (std::vector<std::string>{"È disponibile la versione 2.0 & più", "Installa", "Più tardi",
                                                     "C:\\Programmi\\Updater"}));
  EXPECT_EQ(picked.buttons, (std::vector<std::string>{"Installa", "Più tardi"}));
  // An index into buttons, not into texts, where "Più tardi" stands at 2.
  EXPECT_EQ(picked.pointedButton, 1);
  EXPECT_EQ(RefusalText(picked.refusal), "");

  // On the window itself, or known by its handle, no button is pointed at.
  EXPECT_EQ(PickWindowAt(desktop, rules, {150, 100}).pointedButton, -1);
  const PickedWindow known = ReadPickedWindow(desktop, rules, updater);
  EXPECT_EQ(known.texts, picked.texts);
  EXPECT_EQ(known.pointedButton, -1);
  EXPECT_EQ(PickWindowAt(desktop, rules, {20, 20}).pointedButton, -1);  // a static text
}

TEST_F(PickedWindowTest, ARuleOnThePickedTitleConcernsThatWindow) {
  const PickedWindow picked = PickWindowAt(desktop, rules, {210, 160});
  // The cast is valid because a button is pointed at here; a pointedButton of -1 would index far
  // outside the vector.
  const ProgramRule rule{ProgramAction::Press, picked.program, TitleCondition{ListKind::EqualList, picked.title},
                         picked.buttons[static_cast<std::size_t>(picked.pointedButton)]};
  const RulePreviewText preview = RulePreview(desktop, rules, {}, {}).Preview(rule);
  EXPECT_EQ(preview.concerned, 1);
  // The title is quoted with its outer spaces although the rule holds it trimmed, so the
  // comparison must not depend on them.
  EXPECT_EQ(preview.line, "Ora premerebbe «Più tardi» in 1 finestra: «  Aggiornamento DISPONIBILE  »");
}

TEST_F(PickedWindowTest, RefusesWhatNoRuleIsWrittenFor) {
  // These windows overlap the updater, which covers 0 to 300 by 0 to 200. They are added later and
  // so lie above it; otherwise the first three points would pick the updater.
  desktop.AddWindow(SimWindow("Opzioni di Quellix").Own().At({0, 0, 50, 50}));
  desktop.AddWindow(SimWindow("Program Manager").Shell().At({0, 50, 50, 100}));
  const WindowHandle untitled = desktop.AddWindow(SimWindow(" x ").Program("a.exe").At({0, 100, 50, 150}));
  // The button fills its window, so the point {10, 110} falls on a control, and the refusal must
  // still leave the buttons empty.
  desktop.AddChild(untitled, SimWindow("OK").Class("Button").At({0, 100, 50, 150}));
  struct Case {
    PixelPoint point;
    Refusal refusal;
    const char* text;
  } cases[] = {
      {{10, 10}, Refusal::Own, "Quellix non scrive regole per le sue finestre."},
      {{10, 60}, Refusal::Shell, "Il desktop e la barra delle applicazioni non si chiudono mai."},
      {{10, 110}, Refusal::NoTitle, "Questa finestra non ha un titolo che le passate possano giudicare."},
      {{900, 900}, Refusal::Nothing, "Nessuna finestra sotto il puntatore."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PickedWindow picked = PickWindowAt(desktop, rules, c.point);
    EXPECT_EQ(picked.refusal, c.refusal);
    EXPECT_EQ(RefusalText(picked.refusal), c.text);
    // A refusal carries no contents, even where the window has a program, as "a.exe" does.
    EXPECT_TRUE(picked.texts.empty() && picked.buttons.empty() && picked.program.empty());
  }
  // The handle outlives its window; reading it gives the same refusal as a point with nothing
  // under it.
  desktop.RemoveWindow(updater);
  EXPECT_EQ(ReadPickedWindow(desktop, rules, updater).refusal, Refusal::Nothing);
}

}  // namespace
}  // namespace quellix
