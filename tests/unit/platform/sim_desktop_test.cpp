/*
 * Checks how a simulated desktop answers requests to close, minimise or press, and how it reads a
 * window's controls. A test builds its own SimDesktop, describes windows with SimWindow, posts
 * requests by handle, then compares the returned outcome, Exists and the log of requests that
 * reached a window. Delays run on a clock that the test moves with AdvanceClock, so both sides of
 * a limit can be checked. An outcome of CloseOutcome{} means that the request was posted, not that
 * the window obeyed it, so the effect is checked apart.
 */
#include "platform/sim/sim_desktop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quellix {
namespace {

using Kind = SimDesktop::Request::Kind;
using Outcome = CloseOutcome::Kind;

// The three ways of asking a window to go, in the order that a close goes on with them.
enum class Way { Close, SystemClose, Cancel, None };

// Posts the three requests to the same window, one after another, and names the first after which
// it no longer exists. A window that obeys two of them is therefore credited to the earlier. It
// looks right after each post, so it suits windows that handle requests at once: a hung or slowly
// closing one would still exist and be credited to a later way or to None.
Way WayThatClosed(SimDesktop& desktop, WindowHandle w) {
  const Way ways[] = {Way::Close, Way::SystemClose, Way::Cancel};
  for (const Way way : ways) {
    if (way == Way::Close) desktop.PostCloseRequest(w);
    if (way == Way::SystemClose) desktop.PostSystemClose(w);
    if (way == Way::Cancel) desktop.PostCancel(w);
    if (!desktop.Exists(w)) return way;
  }
  return Way::None;
}

TEST(SimDesktopAnswers, EachWindowGoesOnlyTheWayItObeys) {
  struct Case {
    const char* name;
    SimDesktop::NewWindow window;
    Way closedBy;
    bool dialog;
  } cases[] = {
      {"plain", SimWindow("Offerta"), Way::Close, false},
      {"ignores all", SimWindow("Offerta").Ignores(), Way::None, false},
      {"obeys the system menu", SimWindow("Promemoria").Ignores().ObeysSystemClose(), Way::SystemClose, false},
      {"dialog that obeys Cancel", SimWindow("Conferma").Dialog().Ignores().ObeysCancel(), Way::Cancel, true},
      {"dialog that ignores Cancel too", SimWindow("Conferma").Dialog().Ignores(), Way::None, true},
  };
  // A fresh desktop for each case keeps one window's requests from another's. For "obeys the
  // system menu", the close request leaves the window there, the system close removes it, and
  // Cancel is not posted.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop;
    const auto w = desktop.AddWindow(c.window);
    EXPECT_EQ(desktop.IsDialog(w), c.dialog);
    EXPECT_EQ(WayThatClosed(desktop, w), c.closedBy);
  }
}

TEST(SimDesktopAnswers, RefusedAndGoneRequestsAreNotLogged) {
  SimDesktop desktop;
  const auto admin = desktop.AddWindow(SimWindow("Amministratore").Refuses());
  const auto yes = desktop.AddChild(admin, SimWindow("Sì").Class("Button").Id(6));
  const auto gone = desktop.AddWindow(SimWindow("Passata"));
  desktop.RemoveWindow(gone);
  // The list deduces a single type, so the three members must keep the same signature. Each runs
  // against a window that exists but refuses and against a handle whose window was removed: the
  // same kind of failure must not come back for both.
  for (auto post : {&Desktop::PostSystemClose, &Desktop::PostMinimize, &Desktop::PostCancel}) {
    // The parentheses around the braced outcome are needed: the macro would take its inner comma
    // for one between arguments.
    EXPECT_EQ((desktop.*post)(admin), (CloseOutcome{Outcome::Refused, SimDesktop::kAccessDenied}));
    EXPECT_EQ((desktop.*post)(gone), (CloseOutcome{Outcome::Gone, SimDesktop::kInvalidWindowHandle}));
  }
  // The button is not marked as refusing; its window is, and that is enough to refuse the press.
  EXPECT_EQ(desktop.PostButtonPress(admin, yes), (CloseOutcome{Outcome::Refused, SimDesktop::kAccessDenied}));
  EXPECT_TRUE(desktop.Log().empty());
  EXPECT_TRUE(desktop.Exists(admin));
}

TEST(SimDesktopAnswers, ReadsEveryDescendantWithItsStateParentsFirst) {
  SimDesktop desktop;
  // Not shown yet: its controls count as shown inside it all the same.
  const auto w = desktop.AddWindow(SimWindow("Aggiornamento").Hidden());
  const auto text = desktop.AddChild(w, SimWindow("È disponibile un aggiornamento").Class("Static"));
  const auto panel = desktop.AddChild(w, SimWindow("").Class("Panel").Hidden());
  const auto later = desktop.AddChild(panel, SimWindow("Più &tardi").Class("Button").Id(101));
  const auto notes = desktop.AddChild(w, SimWindow("Novità").Class("Edit").ReadOnly().Disabled());
  // The length, 2 + 1 + 8 = 11 bytes, keeps what follows the NUL; built from the bare literal the
  // string would end at "Ok" and the case would test nothing. The read below must stop at the NUL.
  const std::string withNul("Ok\0nascosto", 11);
  const auto ok = desktop.AddChild(w, SimWindow(withNul).Class("Button").Id(1));

  const ChildControls read = desktop.ReadChildControls(w);
  EXPECT_FALSE(read.timedOut);
  EXPECT_EQ(read.skipped, 0);
  // Siblings come last added first, and a control comes before its own children: later follows its
  // panel and precedes text, which was added first. The three flags are enabled, shown and
  // read-only. An id that was not given reads as 0.
  const std::vector<ChildControl> expected = {
      {ok, "Button", 1, "Ok", true, true, false},
      {notes, "Edit", 0, "Novità", false, true, true},
      {panel, "Panel", 0, "", true, false, false},
      {later, "Button", 101, "Più &tardi", true, false, false},  // shown, in a hidden panel
      {text, "Static", 0, "È disponibile un aggiornamento", true, true, false},
  };
  EXPECT_EQ(read.controls, expected);

  EXPECT_EQ(desktop.FindChildControl(w, 101), (ControlState{later, true, false}));
  EXPECT_EQ(desktop.FindChildControl(w, 7), ControlState{});
  // A direct child before a deeper one of the same id, as the system's dialog lookup finds it.
  const auto deeper = desktop.AddChild(panel, SimWindow("Ok").Class("Button").Id(1));
  EXPECT_EQ(desktop.FindChildControl(w, 1).handle, ok);
  // With the direct child gone, the search for id 1 goes on into the hidden panel.
  desktop.RemoveWindow(ok);
  EXPECT_EQ(desktop.FindChildControl(w, 1).handle, deeper);
  desktop.RemoveWindow(w);  // its children's children go with it
  EXPECT_FALSE(desktop.Exists(deeper));
  EXPECT_TRUE(desktop.ReadChildControls(WindowHandle{0x9999}).controls.empty());
}

TEST(SimDesktopAnswers, ControlsThatNeverAnswerAreSkippedUntilTheTimeRunsOut) {
  // Each silent control costs its whole wait; the fourth spends the last of the window's time.
  struct Case {
    // With three silent controls there is still time to read the text; with four there is none.
    // With six, the count stays at 4 because the reading stops there and the other two are not
    // asked.
    int silent;
    int skipped;
    bool timedOut;
  } cases[] = {{1, 1, false}, {3, 3, false}, {4, 4, true}, {6, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.silent);
    SimDesktop desktop;
    const auto w = desktop.AddWindow(SimWindow("Avviso"));
    desktop.AddChild(w, SimWindow("Il periodo di prova è scaduto").Class("Static"));  // read last
    for (int i = 0; i < c.silent; ++i) desktop.AddChild(w, SimWindow("muto").Class("Static").NeverAnswers());
    const ChildControls read = desktop.ReadChildControls(w);
    EXPECT_EQ(read.skipped, c.skipped);
    EXPECT_EQ(read.timedOut, c.timedOut);
    // The one control that answers comes after the silent ones, so a read that runs out of time
    // has not reached it and returns nothing.
    EXPECT_EQ(read.controls.size(), c.timedOut ? 0u : 1u);
    // Silent controls do not make their window a hung one.
    EXPECT_TRUE(desktop.WindowAnswers(w));
  }
}

TEST(SimDesktopAnswers, AHungWindowIsNotReadAndHandlesItsQueuedRequestsOnceItGoesOn) {
  SimDesktop desktop;
  const auto w = desktop.AddWindow(SimWindow("Promemoria").Ignores().ObeysSystemClose());
  const auto button = desktop.AddChild(w, SimWindow("Continua").Class("Button").Id(11));
  desktop.SetHung(w, true);
  EXPECT_FALSE(desktop.WindowAnswers(w));
  const ChildControls read = desktop.ReadChildControls(w);
  EXPECT_TRUE(read.timedOut);
  EXPECT_TRUE(read.controls.empty());
  EXPECT_EQ(desktop.FindChildControl(w, 11).handle, button);  // asks nothing of the window

  // A hung window accepts requests just as a healthy one does; the outcome alone cannot tell them
  // apart, hence the checks of Exists and IsMinimized below.
  EXPECT_EQ(desktop.PostCloseRequest(w), CloseOutcome{});
  EXPECT_EQ(desktop.PostMinimize(w), CloseOutcome{});
  EXPECT_EQ(desktop.PostSystemClose(w), CloseOutcome{});
  EXPECT_TRUE(desktop.Exists(w));
  EXPECT_FALSE(desktop.IsMinimized(w));

  desktop.SetHung(w, false);
  EXPECT_FALSE(desktop.Exists(w));  // the close request ignored, minimised, then the system menu's Close
  // The ignored close request counts too: the log holds what was delivered, whether or not it had
  // an effect.
  EXPECT_EQ(desktop.Log().size(), 3u);
}

TEST(SimDesktopAnswers, AWindowClosingSlowlyIsBusyUntilItGoes) {
  SimDesktop desktop;
  const auto w = desktop.AddWindow(SimWindow("Offerta").ClosesSlowly(2000));
  desktop.PostCloseRequest(w);
  // One unit short of the 2000 the window is still there, but it answers no more than a hung one.
  desktop.AdvanceClock(1999);
  EXPECT_TRUE(desktop.Exists(w));
  EXPECT_FALSE(desktop.WindowAnswers(w));
  EXPECT_TRUE(desktop.ReadChildControls(w).timedOut);
  desktop.PostSystemClose(w);  // handled by no one: the window is going
  // 1999 + 1 = 2000: the second request has neither hastened the end nor put it off.
  desktop.AdvanceClock(1);
  EXPECT_FALSE(desktop.Exists(w));
}

TEST(SimDesktopAnswers, APressReachesOnlyAnEnabledShownButtonOfTheWindowsOwnProcess) {
  SimDesktop desktop;
  const auto w = desktop.AddWindow(SimWindow("Aggiornamento").Program("updater.exe"));
  const auto other = desktop.AddWindow(SimWindow("Altro").Program("updater.exe"));
  const auto panel = desktop.AddChild(w, SimWindow("").Class("Panel"));
  const auto later = desktop.AddChild(panel, SimWindow("Più tardi").Class("Button").Id(101));
  const auto disabled = desktop.AddChild(w, SimWindow("Aggiorna ora").Class("Button").Id(102).Disabled());
  const auto hidden = desktop.AddChild(w, SimWindow("Nascosto").Class("Button").Hidden());
  // This one sits inside w but belongs to another program, while elsewhere is of the same program
  // in another window. Each breaks just one condition, so neither check can stand in for the
  // other.
  const auto foreign = desktop.AddChild(w, SimWindow("Estraneo").Class("Button").Program("altro.exe"));
  const auto elsewhere = desktop.AddChild(other, SimWindow("Più tardi").Class("Button"));
  const auto gone = desktop.AddChild(w, SimWindow("Via").Class("Button"));
  desktop.RemoveWindow(gone);

  // The error 0 tells a control that exists but cannot be pressed from a handle that is no longer
  // valid, which gives kInvalidWindowHandle.
  const CloseOutcome notPressable{Outcome::Gone, 0};
  EXPECT_EQ(desktop.PostButtonPress(w, disabled), notPressable);
  EXPECT_EQ(desktop.PostButtonPress(w, hidden), notPressable);
  EXPECT_EQ(desktop.PostButtonPress(w, foreign), notPressable);
  EXPECT_EQ(desktop.PostButtonPress(w, elsewhere), notPressable);
  EXPECT_EQ(desktop.PostButtonPress(w, w), notPressable);
  EXPECT_EQ(desktop.PostButtonPress(w, gone), (CloseOutcome{Outcome::Gone, SimDesktop::kInvalidWindowHandle}));
  EXPECT_TRUE(desktop.Log().empty());

  EXPECT_EQ(desktop.PostButtonPress(w, later), CloseOutcome{});
  // The press is logged under the button's handle, not the window's. The button lies inside a
  // panel, so a deeper descendant may be pressed too.
  EXPECT_EQ(desktop.RequestsTo(later, Kind::Press), 1u);
  EXPECT_TRUE(desktop.Exists(w));  // this button's press does nothing to its window
}

TEST(SimDesktopAnswers, ACountdownButtonIsPressedOnceItLightsAndItsPressClosesTheWindow) {
  SimDesktop desktop;
  // Ignoring close requests leaves the button's press as the cause of the window's end.
  const auto w = desktop.AddWindow(SimWindow("Periodo di prova").Ignores());
  const auto next = desktop.AddChild(w, SimWindow("Continua").Class("Button").Id(11).EnabledAfter(3000).ClosesOnPress());
  desktop.AdvanceClock(2999);
  EXPECT_FALSE(desktop.FindChildControl(w, 11).enabled);
  // A press that comes too early is turned down, not kept for later: the window is still there
  // after the next unit of time, until a second press.
  EXPECT_EQ(desktop.PostButtonPress(w, next).kind, Outcome::Gone);
  desktop.AdvanceClock(1);
  EXPECT_TRUE(desktop.FindChildControl(w, 11).enabled);
  EXPECT_EQ(desktop.PostButtonPress(w, next), CloseOutcome{});
  EXPECT_FALSE(desktop.Exists(w));

  // A control made later counts from its own making; a test may light it at once.
  const auto again = desktop.AddWindow(SimWindow("Periodo di prova"));
  // The clock stands at 3000 here. Counted from the desktop's start the 500 would be long past;
  // counted from the making of the control it lights at 3500, so at 3499 it is still dark.
  const auto wait = desktop.AddChild(again, SimWindow("Continua").Class("Button").EnabledAfter(500));
  desktop.AdvanceClock(499);
  EXPECT_FALSE(desktop.ReadChildControls(again).controls.at(0).enabled);
  desktop.SetEnabled(wait, true);
  EXPECT_TRUE(desktop.ReadChildControls(again).controls.at(0).enabled);
}

TEST(SimDesktopAnswers, AMinimisedWindowStaysOpenUntilTheUserRestoresIt) {
  SimDesktop desktop;
  const auto w = desktop.AddWindow(SimWindow("Chat"));
  EXPECT_EQ(desktop.PostMinimize(w), CloseOutcome{});
  EXPECT_TRUE(desktop.IsMinimized(w));
  EXPECT_TRUE(desktop.Exists(w));
  desktop.Restore(w);
  EXPECT_FALSE(desktop.IsMinimized(w));
  // Restoring the window does not take the request back out of the log.
  EXPECT_EQ(desktop.RequestsTo(w, Kind::Minimize), 1u);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 0u);
}

}  // namespace
}  // namespace quellix
