#include "app/instant_close.hpp"

#include <gtest/gtest.h>

#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/headless_timers.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"
#include "platform/sim/sim_window_events.hpp"
#include "engine/close_log.hpp"
#include "engine/program_cache.hpp"
#include "engine/program_rule_index.hpp"

namespace quellix {
namespace {

ListContents Lists(ListEntries equal, ListEntries word, ListEntries pattern, ListEntries never) {
  return {std::move(equal), std::move(word), std::move(pattern), std::move(never)};
}

class InstantCloseTest : public ::testing::Test {
 protected:
  explicit InstantCloseTest(bool reportsRenames = true, bool fails = false)
      : events(desktop, reportsRenames, fails),
        instant(timers, desktop, &events, rules, count, [this] { return interval; }, recorder, requests) {
    instant.onClosed = [this] { ++reported; };
  }
  WindowHandle Open(const SimDesktop::NewWindow& window) { return desktop.AddWindow(window); }
  WindowHandle Open(const std::string& title) { return Open(SimWindow(title)); }

  HeadlessTimers timers;
  SimDesktop desktop;
  Cp1252Text ansi;
  ListsOnly rules{desktop, ansi, FilterLists(Lists({"x"}, {"popup"}, {"x"}, {"popup buono"}))};
  KillCount count = 0;
  int interval = 500;
  int reported = 0;
  SimLocalClock clock;
  CloseRecorder recorder{clock};
  WindowRequests requests{desktop};
  SimWindowEvents events;
  InstantClose instant;
};

class WithoutRenameEvents : public InstantCloseTest {
 protected:
  WithoutRenameEvents() : InstantCloseTest(false) {}
};

TEST_F(InstantCloseTest, AMatchingWindowIsAskedTheMomentItAppears) {
  const auto before = Open("Popup di prima");  // windows already there are the timer's
  ASSERT_FALSE(instant.Start());  // no problem: it listens
  EXPECT_TRUE(instant.Listening());
  const auto popup = Open("Popup di prova");
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 1u);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(reported, 1);
  const auto spared = Open("Popup buono");
  const auto own = Open(SimWindow("Popup di Quellix").Own());
  const auto innocent = Open("Documento");
  // The desktop's log covers all windows, so one entry proves that none of the other four was
  // asked, not just that they survived.
  EXPECT_EQ(desktop.Log().size(), 1u);
  for (auto w : {before, spared, own, innocent}) EXPECT_TRUE(desktop.Exists(w));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(reported, 1);
  // With rename events nothing needs watching.
  EXPECT_EQ(instant.WatchedCount(), 0u);

  instant.Stop();
  EXPECT_FALSE(instant.Listening());
  const auto late = Open("Popup dopo");
  EXPECT_EQ(desktop.CloseRequestsTo(late), 0u);
}

TEST_F(InstantCloseTest, ARenameIsJudgedAtOnceAtAnyAge) {
  instant.Start();
  const auto w = Open("Documento");
  timers.AdvanceClock(60000);
  desktop.SetTitle(w, "Popup rinominato");
  EXPECT_EQ(desktop.CloseRequestsTo(w), 1u);
}

TEST_F(WithoutRenameEvents, AYoungWindowIsWatchedAndCaughtSoonAfterItsRename) {
  instant.Start();
  const auto browser = Open("");  // a title comes just after opening
  const auto renamed = Open("Documento");
  const auto old = Open("Altro documento");
  EXPECT_EQ(instant.WatchedCount(), 3u);
  timers.AdvanceClock(20);
  desktop.SetTitle(browser, "Popup del browser");
  timers.AdvanceClock(30);  // the first look, 50 ms on
  EXPECT_EQ(desktop.CloseRequestsTo(browser), 1u);
  timers.AdvanceClock(1950);
  desktop.SetTitle(renamed, "Popup rinominato");
  timers.AdvanceClock(InstantClose::kLongestWaitMs);
  EXPECT_EQ(desktop.CloseRequestsTo(renamed), 1u);
  EXPECT_EQ(count, 2);
  // After its first seconds a window is left to the timer's passes.
  timers.AdvanceClock(InstantClose::kWatchedForMs);
  EXPECT_EQ(instant.WatchedCount(), 0u);
  desktop.SetTitle(old, "Popup tardivo");
  timers.AdvanceClock(1000);
  EXPECT_EQ(desktop.CloseRequestsTo(old), 0u);
  EXPECT_FALSE(instant.ClockRuns());
}

TEST_F(WithoutRenameEvents, AWatchedWindowThatIsGoneIsDropped) {
  instant.Start();
  const auto w = Open("Documento");
  timers.AdvanceClock(100);
  EXPECT_EQ(instant.WatchedCount(), 1u);
  desktop.RemoveWindow(w);
  timers.AdvanceClock(InstantClose::kLongestWaitMs);
  EXPECT_EQ(instant.WatchedCount(), 0u);
  EXPECT_FALSE(instant.ClockRuns());
}

TEST_F(InstantCloseTest, RecordsItsRequestsAsAPassDoes) {
  instant.Start();
  const auto refused = Open(SimWindow("  Popup protetto").Refuses().Program("admin.exe"));
  EXPECT_EQ(count, 1);  // refused, yet asked and counted
  EXPECT_EQ(reported, 1);
  const auto w = Open(SimWindow("Popup testardo").Ignores().Program("t.exe"));
  timers.AdvanceClock(interval);
  events.Raise(w, WindowEvents::Change::Appeared);
  ASSERT_EQ(recorder.Records().size(), 2u);
  const CloseRecord& first = recorder.Records()[0];
  EXPECT_EQ(first.window, refused);
  EXPECT_EQ(first.title, "  Popup protetto");
  EXPECT_EQ(first.rule, (DecidingRule{ListKind::WordList, 0}));
  EXPECT_EQ(first.entry, "popup");
  EXPECT_EQ(first.program, "admin.exe");
  EXPECT_EQ(first.outcome.kind, CloseOutcome::Kind::Refused);
  EXPECT_EQ(recorder.Records()[1].program, "t.exe");
  EXPECT_EQ(recorder.Records()[1].requests, 2);
}

TEST_F(InstantCloseTest, ABurstAsksAWindowOncePerTitleWithinAnInterval) {
  instant.Start();
  const auto w = Open(SimWindow("Popup testardo").Ignores());  // it ignores the request
  for (int i = 0; i < 5; ++i) events.Raise(w, WindowEvents::Change::Appeared);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 1u);
  desktop.SetTitle(w, "Popup testardo 2");
  events.Raise(w, WindowEvents::Change::Appeared);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 2u);
  timers.AdvanceClock(interval - InstantClose::kTickMs);
  events.Raise(w, WindowEvents::Change::Appeared);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 2u);
  timers.AdvanceClock(InstantClose::kTickMs);  // a new interval
  events.Raise(w, WindowEvents::Change::Appeared);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 3u);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(reported, 3);
  timers.AdvanceClock(interval);
  EXPECT_FALSE(instant.ClockRuns());  // nothing left to time
}

}  // namespace
}  // namespace quellix

namespace quellix {
namespace {

// Instant close over the lists above and a program file, with events as reportsRenames says.
struct ByProgram {
  ByProgram(const char* programFile, bool reportsRenames)
      : events(desktop, reportsRenames, false),
        programRules(ParseProgramFile(programFile), ansi),
        instant(timers, desktop, &events, RuleSet(ansi, lists, programRules, programs), count, [] { return 500; },
                recorder, requests) {}
  HeadlessTimers timers;
  SimDesktop desktop;
  Cp1252Text ansi;
  SimLocalClock clock;
  CloseRecorder recorder{clock};
  SimWindowEvents events;
  const RuleIndex lists{FilterLists(Lists({"x"}, {"popup"}, {"x"}, {"x"}))};
  const ProgramRuleIndex programRules;
  ProgramCache programs{desktop};
  KillCount count = 0;
  WindowRequests requests{desktop};
  InstantClose instant;
};

// An event and the young-window watch decide by the rules by program as a pass does.
TEST(InstantCloseByProgram, EventsAndTheWatchUseTheProgramRules) {
  ByProgram scene("mai\tamico.exe\r\nchiudi\tannunci.exe\r\n", false);  // no renames: the watch looks again
  ASSERT_FALSE(scene.instant.Start());
  const auto friendly = scene.desktop.AddWindow(SimWindow("Popup").Program("Amico.exe"));
  const auto advert = scene.desktop.AddWindow(SimWindow("Documento").Program("annunci.exe"));
  EXPECT_EQ(scene.desktop.CloseRequestsTo(friendly), 0u);
  EXPECT_EQ(scene.desktop.CloseRequestsTo(advert), 1u);
  // A young window titled later is caught by the watch, by its program's rule.
  const auto late = scene.desktop.AddWindow(SimWindow("").Program("annunci.exe"));
  scene.desktop.SetTitle(late, "Offerta");
  scene.timers.AdvanceClock(InstantClose::kTickMs);
  EXPECT_EQ(scene.desktop.CloseRequestsTo(late), 1u);
  ASSERT_EQ(scene.recorder.Records().size(), 2u);
  EXPECT_EQ(scene.recorder.Records().front().entry, "annunci.exe");
  EXPECT_EQ(scene.recorder.Records().front().program, "annunci.exe");
}

// A window is often judged at its creation, before the system shows it: where a rule for
// shown windows would judge it otherwise, it is judged once shown, by that rule.
TEST(InstantCloseByProgram, AWindowNotShownYetIsJudgedAsItWillBeOnceShown) {
  for (const bool reportsRenames : {false, true}) {
    SCOPED_TRACE(reportsRenames);
    ByProgram scene("chiudi\tannunci.exe\r\n", reportsRenames);
    ASSERT_FALSE(scene.instant.Start());
    const auto shown = scene.desktop.AddWindow(SimWindow("Popup").Program("annunci.exe").Hidden());
    const auto machinery = scene.desktop.AddWindow(SimWindow("Popup nascosto").Program("annunci.exe").Hidden());
    const auto other = scene.desktop.AddWindow(SimWindow("Popup altrui").Program("altro.exe").Hidden());
    EXPECT_EQ(scene.desktop.CloseRequestsTo(shown), 0u);
    EXPECT_EQ(scene.desktop.CloseRequestsTo(other), 1u);  // the lists decide it, shown or not
    scene.desktop.Show(shown);
    scene.timers.AdvanceClock(InstantClose::kTickMs);
    EXPECT_EQ(scene.desktop.CloseRequestsTo(shown), 1u);
    ASSERT_EQ(scene.recorder.Records().size(), 2u);
    EXPECT_EQ(scene.recorder.Records().back().rule.origin, RuleOrigin::CloseProgram);
    EXPECT_EQ(scene.recorder.Records().back().entry, "annunci.exe");
    // One that stays hidden is left to the passes once it is no longer young.
    scene.timers.AdvanceClock(InstantClose::kWatchedForMs + InstantClose::kLongestWaitMs);
    EXPECT_EQ(scene.desktop.CloseRequestsTo(machinery), 0u);
    EXPECT_EQ(scene.instant.WatchedCount(), 0u);
  }
}

}  // namespace
}  // namespace quellix

namespace quellix {
namespace {

// A dialog's buttons come after its frame: the watch looks again until the button is there.
TEST(InstantCloseByProgram, AButtonMadeAfterItsFrameIsPressedByTheWatch) {
  ByProgram scene("premi\tupdater.exe\tCon la parola\taggiornamento\tPi\xC3\xB9 tardi\r\n", true);
  ASSERT_FALSE(scene.instant.Start());
  const auto w = scene.desktop.AddWindow(SimWindow("Aggiornamento disponibile").Ignores().Program("updater.exe"));
  EXPECT_EQ(scene.instant.WatchedCount(), 1u);
  const auto later = scene.desktop.AddChild(w, SimWindow("Pi\xF9 &tardi").Class("Button").ClosesOnPress());
  const auto now = scene.desktop.AddChild(w, SimWindow("Aggiorna &ora").Class("Button"));
  scene.timers.AdvanceClock(InstantClose::kTickMs);
  EXPECT_EQ(scene.desktop.RequestsTo(later, SimDesktop::Request::Kind::Press), 1u);
  EXPECT_EQ(scene.desktop.RequestsTo(now, SimDesktop::Request::Kind::Press), 0u);
  EXPECT_EQ(scene.desktop.CloseRequestsTo(w), 0u);
  EXPECT_FALSE(scene.desktop.Exists(w));
  ASSERT_EQ(scene.recorder.Records().size(), 1u);
  EXPECT_EQ(OutcomeText(scene.recorder.Records().back()), "premuto \xC2\xABPi\xC3\xB9 tardi\xC2\xBB");
  EXPECT_EQ(scene.instant.WatchedCount(), 0u);
}

// A bare "riduci" concerns shown windows: one created hidden is minimised once shown.
TEST(InstantCloseByProgram, AWindowToMinimiseIsMinimisedOnceShown) {
  ByProgram scene("riduci\tchat.exe\r\n", false);
  ASSERT_FALSE(scene.instant.Start());
  const auto w = scene.desktop.AddWindow(SimWindow("Popup della chat").Program("chat.exe").Hidden());
  EXPECT_EQ(scene.desktop.Log().size(), 0u);  // the lists would close it, hidden as it is
  scene.desktop.Show(w);
  scene.timers.AdvanceClock(InstantClose::kTickMs);
  EXPECT_TRUE(scene.desktop.IsMinimized(w));
  EXPECT_EQ(scene.desktop.CloseRequestsTo(w), 0u);
  ASSERT_EQ(scene.recorder.Records().size(), 1u);
  EXPECT_EQ(scene.recorder.Records().back().rule.origin, RuleOrigin::MinimizeProgram);
}

}  // namespace
}  // namespace quellix
