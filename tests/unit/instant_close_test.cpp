/*
 * Checks that a matching window is asked to close as soon as an event reports it, without waiting
 * for the timer's next pass. Simulated window events lead to a decision on that one window, and a
 * close request raises the count and calls back. Where the platform does not report renames, young
 * windows are watched for a while on a clock that the tests advance by hand. The last tests run
 * the whole program and switch its modes. Listening has to start before a window appears, since
 * windows already open are left to the timer.
 */
#include "app/instant_close.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app_fixture.hpp"
#include "engine/window_decision.hpp"
#include "platform/sim/sim_window_events.hpp"

namespace quellix {
namespace {

ListContents Lists(ListEntries equal, ListEntries word, ListEntries pattern, ListEntries never) {
  return {std::move(equal), std::move(word), std::move(pattern), std::move(never)};
}

// The simulated desktop, with a note of every window whose text was read.
class TextReadLog final : public Desktop {
 public:
  explicit TextReadLog(SimDesktop& d) : d_(d) {}
  std::vector<WindowHandle> reads;

  void EnumerateTopLevelWindows(const std::function<void(WindowHandle)>& visit) override {
    d_.EnumerateTopLevelWindows(visit);
  }
  std::string WindowText(WindowHandle w) override {
    reads.push_back(w);
    return d_.WindowText(w);
  }
  bool WindowExists(WindowHandle w) override { return d_.WindowExists(w); }
  bool PostCloseRequest(WindowHandle w) override { return d_.PostCloseRequest(w); }
  bool IsOwnWindow(WindowHandle w) override { return d_.IsOwnWindow(w); }
  bool IsShellWindow(WindowHandle w) override { return d_.IsShellWindow(w); }
  WindowHandle WindowFromPoint(PixelPoint p) override { return d_.WindowFromPoint(p); }
  PixelPoint CursorPosition() override { return d_.CursorPosition(); }
  void SetTopMost(WindowHandle w, bool on) override { d_.SetTopMost(w, on); }
  void BeginSystemMove(WindowHandle w) override { d_.BeginSystemMove(w); }
  bool ShellOpen(WindowHandle o, std::string_view t, std::string_view f, ShowMode s) override {
    return d_.ShellOpen(o, t, f, s);
  }

 private:
  SimDesktop& d_;
};

TEST(DecideWindow, JudgesOneWindowAsAPassDoesAndRefusesOwnAndShellWindowsUnread) {
  SimDesktop sim;
  TextReadLog desktop(sim);
  const Cp1252Text ansi;
  const RuleIndex rules(FilterLists(Lists({"x"}, {"popup"}, {"x"}, {"popup buono"})));
  using V = WindowDecision::Verdict;
  struct Case {
    SimDesktop::NewWindow window;
    V verdict;
    const char* title;
  } cases[] = {
      {{"  Popup di PROVA "}, V::Condemned, "popup di prova"},
      {{"Popup buono"}, V::Spared, "popup buono"},  // NeverList first
      {{"Documento"}, V::Spared, "documento"},
      {{" p "}, V::Untitled, "p"},
      {SimWindow("Popup di Quellix").Own(), V::Refused, ""},
      {SimWindow("Popup shell").Shell(), V::Refused, ""},
  };
  for (const auto& c : cases) {
    desktop.reads.clear();
    const auto w = sim.AddWindow(c.window);
    const auto d = DecideWindow(desktop, ansi, rules, w);
    EXPECT_EQ(d.verdict, c.verdict) << c.window.title;
    EXPECT_EQ(d.title, c.title) << c.window.title;
    EXPECT_EQ(desktop.reads.size(), c.verdict == V::Refused ? 0u : 1u) << c.window.title;
  }
}

// Joins the instant closer to a simulated desktop and a toolkit whose clock moves only when a test
// advances it. Members are built in the order they are declared and destroyed in reverse, so the
// closer, declared last, finds everything it refers to ready and goes first.
class InstantCloseTest : public ::testing::Test {
 protected:
  explicit InstantCloseTest(bool reportsRenames = true, bool fails = false)
      : events(desktop, reportsRenames, fails),
        instant(toolkit, desktop, ansi, &events, rules, count, [this] { return interval; }) {
    // Counted apart from count, so a test can tell that each close was also reported, not only
    // added up.
    instant.onClosed = [this] { ++reported; };
  }
  WindowHandle Open(const SimDesktop::NewWindow& window) { return desktop.AddWindow(window); }
  WindowHandle Open(const std::string& title) { return Open(SimWindow(title)); }

  HeadlessToolkit toolkit;
  SimDesktop desktop;
  Cp1252Text ansi;
  RuleIndex rules{FilterLists(Lists({"x"}, {"popup"}, {"x"}, {"popup buono"}))};
  KillCount count = 0;
  // Handed over through a function, so the closer can ask for the present value instead of keeping
  // the one from its construction.
  int interval = 500;
  int reported = 0;
  SimWindowEvents events;
  InstantClose instant;
};

// The same fixture on a platform that tells of new windows but not of changed titles.
class WithoutRenameEvents : public InstantCloseTest {
 protected:
  WithoutRenameEvents() : InstantCloseTest(false) {}
};

TEST_F(InstantCloseTest, AMatchingWindowIsAskedTheMomentItAppears) {
  const auto before = Open("Popup di prima");  // windows already there are the timer's
  ASSERT_TRUE(instant.Start());
  EXPECT_TRUE(instant.Listening());
  // The clock is not advanced before the checks, so the request must have been made while the
  // window was being added.
  const auto popup = Open("Popup di prova");
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 1u);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(reported, 1);
  const auto spared = Open("Popup buono");
  const auto own = Open(SimWindow("Popup di Quellix").Own());
  const auto innocent = Open("Documento");
  // The log still holds the first popup's request alone, so none of the three later windows was
  // asked.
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
  // A minute is far beyond the time a young window is watched, so only the rename event can lead
  // to the request.
  toolkit.AdvanceClock(60000);
  desktop.SetTitle(w, "Popup rinominato");
  EXPECT_EQ(desktop.CloseRequestsTo(w), 1u);
}

// The windows open at 0 ms. The first rename comes at 20 ms and is caught at 50 ms; the second
// comes at 2000 ms, when looks are further apart, and is caught within the longest wait.
TEST_F(WithoutRenameEvents, AYoungWindowIsWatchedAndCaughtSoonAfterItsRename) {
  instant.Start();
  const auto browser = Open("");  // a title comes just after opening
  const auto renamed = Open("Documento");
  const auto old = Open("Altro documento");
  EXPECT_EQ(instant.WatchedCount(), 3u);
  toolkit.AdvanceClock(20);
  desktop.SetTitle(browser, "Popup del browser");
  toolkit.AdvanceClock(30);  // the first look, 50 ms on
  EXPECT_EQ(desktop.CloseRequestsTo(browser), 1u);
  toolkit.AdvanceClock(1950);
  desktop.SetTitle(renamed, "Popup rinominato");
  toolkit.AdvanceClock(InstantClose::kLongestWaitMs);
  EXPECT_EQ(desktop.CloseRequestsTo(renamed), 1u);
  EXPECT_EQ(count, 2);
  // After its first seconds a window is left to the timer's passes.
  toolkit.AdvanceClock(InstantClose::kWatchedForMs);
  EXPECT_EQ(instant.WatchedCount(), 0u);
  // The watch has ended, so this rename goes unseen, and the clock has stopped because no window
  // is left to look at.
  desktop.SetTitle(old, "Popup tardivo");
  toolkit.AdvanceClock(1000);
  EXPECT_EQ(desktop.CloseRequestsTo(old), 0u);
  EXPECT_FALSE(instant.ClockRuns());
}

TEST_F(WithoutRenameEvents, AWatchedWindowThatIsGoneIsDropped) {
  instant.Start();
  const auto w = Open("Documento");
  toolkit.AdvanceClock(100);
  EXPECT_EQ(instant.WatchedCount(), 1u);
  desktop.RemoveWindow(w);
  // A closed window is noticed at the next look, which comes no later than the longest wait.
  toolkit.AdvanceClock(InstantClose::kLongestWaitMs);
  EXPECT_EQ(instant.WatchedCount(), 0u);
  EXPECT_FALSE(instant.ClockRuns());
}

TEST_F(InstantCloseTest, ABurstAsksAWindowOncePerTitleWithinAnInterval) {
  instant.Start();
  const auto w = Open(SimWindow("Popup testardo").Ignores());  // it ignores the request
  // Adding the window already raised one event and led to the first request. These five repeat it
  // with the same title and add none.
  for (int i = 0; i < 5; ++i) events.Raise(w, WindowEvents::Change::Appeared);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 1u);
  // The new title is asked about at once through the rename event, and the event raised after it
  // is again a repeat.
  desktop.SetTitle(w, "Popup testardo 2");
  events.Raise(w, WindowEvents::Change::Appeared);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 2u);
  // One tick short of the interval the last request still holds back another; the tick that
  // completes it allows the third.
  toolkit.AdvanceClock(interval - InstantClose::kTickMs);
  events.Raise(w, WindowEvents::Change::Appeared);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 2u);
  toolkit.AdvanceClock(InstantClose::kTickMs);  // a new interval
  events.Raise(w, WindowEvents::Change::Appeared);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 3u);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(reported, 3);
  // Once another interval passes without events, nothing is remembered and the clock stops.
  toolkit.AdvanceClock(interval);
  EXPECT_FALSE(instant.ClockRuns());  // nothing left to time
}

// The whole program: the panel's mode switch and exit, over a desktop whose events are
// told as the platform tells them.
class PanelEventsTest : public AppFixture {
 protected:
  // Set before a test starts the program, so the panel finds the events when it is built.
  PanelEventsTest() { services.windowEvents = &events; }
  // This class's members are destroyed before those of AppFixture, so the program has to be let go
  // here, while the events it points to still exist.
  ~PanelEventsTest() override { Forget(); }  // before the events go
  SimWindowEvents events{desktop};
};

TEST_F(PanelEventsTest, AutomaticModeClosesAtOnceAndManualModeDoesNot) {
  // With a minute between passes and a clock that is never advanced, the closes below can come
  // only from events.
  SetSetting("Interval", "60000");
  auto& p = Start();
  EXPECT_FALSE(events.Listening());
  const auto manual = desktop.AddWindow(SimWindow("Hai vinto un premio!").Ignores());
  EXPECT_EQ(desktop.CloseRequestsTo(manual), 0u);

  p.Cmd_Click(Command::Auto);
  EXPECT_TRUE(events.Listening());
  EXPECT_EQ(desktop.CloseRequestsTo(manual), 0u);  // already there: the timer's
  const auto popup = desktop.AddWindow(SimWindow("Hai vinto un premio!"));
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 1u);
  EXPECT_EQ(p.App().Count(), 1);
  EXPECT_EQ(p.status().Caption(), "Chiuse 1 finestre moleste.");

  p.Cmd_Click(Command::Manual);
  EXPECT_FALSE(events.Listening());
  const auto later = desktop.AddWindow(SimWindow("Hai vinto un premio!"));
  EXPECT_EQ(desktop.CloseRequestsTo(later), 0u);

  // The menu commands must switch listening like the buttons do, and leaving the program has to
  // end it too.
  p.mn_auto();
  EXPECT_TRUE(events.Listening());
  p.mn_exit();
  EXPECT_FALSE(events.Listening());
}

TEST_F(AppFixture, WithoutWindowEventsAutomaticModeRunsOnTheTimerAlone) {
  // The last argument makes listening fail, so automatic mode has to carry on without events: the
  // popup stays unasked until the timer's pass at 500 ms.
  SimWindowEvents failing(desktop, true, true);
  services.windowEvents = &failing;
  auto& p = Start();
  p.Cmd_Click(Command::Auto);
  EXPECT_FALSE(p.App().Instant().Listening());
  const auto popup = desktop.AddWindow(SimWindow("Hai vinto un premio!"));
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 0u);
  toolkit.AdvanceClock(500);
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 1u);
  // The failing events are local and end with this function, before the fixture does, so the
  // program must be released first.
  Forget();
}

}  // namespace
}  // namespace quellix
