/*
 * Runs the Application over simulated services, with no window, and checks what Start returns,
 * what joined views hear and what each way out leaves behind. Views join the topics of an
 * Application built on the fixture's services and write what they hear to one shared list, told,
 * which is cleared where earlier lines would blur a check. The host, with its settings and icon,
 * outlives each Application, so the table tests set it back for every case.
 */
#include "app/application.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/headless_host.hpp"
#include "platform/sim/headless_toolkit.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"
#include "platform/sim/sim_system_text.hpp"
#include "platform/sim/std_file_store.hpp"
#include "test_folder.hpp"

namespace quellix {
namespace {

// A view that joins every topic and writes down what it hears, and may act on it.
class RecordingView {
 public:
  RecordingView(std::vector<std::string>& told, std::string name) : told_(told), name_(std::move(name)) {}
  // Each Subscription is kept in joined_, since dropping it ends the hearing. The handlers hold
  // this, so a view must stay where it is while joined.
  void Join(Application& app) {
    auto& topics = app.Topics();
    joined_.push_back(topics.CountChanged().Join([this](KillCount count, const std::string&) {
      Say("count " + std::to_string(count));
    }));
    joined_.push_back(topics.ModeChanged().Join([this](ScanMode mode) {
      Say(mode == ScanMode::Automatic ? "auto" : "manual");
    }));
    joined_.push_back(topics.OnTopChanged().Join([this](bool onTop) { Say(onTop ? "on top" : "not on top"); }));
    joined_.push_back(topics.PanelShownChanged().Join([this](bool shown) { Say(shown ? "shown" : "hidden"); }));
    joined_.push_back(app.Rules().ListsReplaced().Join([this] { Say("lists"); }));
    joined_.push_back(app.History().RecordsMade().Join([this] { Say("records"); }));
    joined_.push_back(topics.ProgramEnding().Join([this] {
      Say("ending");
      // Comes after Say, so that "ending" stands in told ahead of whatever onEnding sets off.
      if (onEnding) onEnding();
    }));
  }
  void Leave() { joined_.clear(); }
  std::function<void()> onEnding;

 private:
  void Say(const std::string& what) { told_.push_back(name_ + ": " + what); }
  // A reference to one list for several views, so that the order between views can be compared
  // too: "a: auto", then "b: auto".
  std::vector<std::string>& told_;
  std::string name_;
  std::vector<Subscription> joined_;
};

// The application alone, with no window: what it does, and what its views hear.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    folder = TestFolder("quellix-application-");
    // What stands there from before goes first: a stray Quellix.list would change what Start
    // finds.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    host.programFolder_ = folder.string();
  }
  ~ApplicationTest() override { std::filesystem::remove_all(folder); }
  void SetSetting(const std::string& key, const std::string& value) { host.settings_.Save("Settings", key, value); }

  HeadlessToolkit toolkit;
  HeadlessHost host{toolkit};
  SimDesktop desktop;
  Cp1252Text ansi;
  StdFileStore files;
  SimLocalClock clock;
  SimSystemText systemText;
  // Stays below the members it is built from, since members are made in the order of declaration.
  AppServices services{host, host.Timers(), desktop, ansi, files, clock, systemText};
  std::filesystem::path folder;
  std::vector<std::string> told;
  const WindowHandle panelWindow{0x4242};
};

TEST_F(ApplicationTest, TheStartComesBackAsAValueAndTellsNoView) {
  struct Case {
    const char* name;
    bool previous;
    const char* listFile;  // null: none
    const char* programFile;  // null: none
    const char* min;
    bool iconRefused;
    // The messages here are not whole texts: "?" only says that there is one about the list file,
    // and "riga 2" must occur in the one about the program file.
    StartOutcome expected;
  } cases[] = {
      {"first start", false, nullptr, nullptr, "NO", false, {false, "", {}, {}, true, ""}},
      {"kept hidden", false, nullptr, nullptr, "SI", false, {false, "", {}, {}, false, ""}},
      {"hidden, but no icon", false, nullptr, nullptr, "SI", true,
       {false, "", {}, PlatformError{"Shell_NotifyIconA", 5}, true, ""}},
      {"another copy runs", true, nullptr, nullptr, "NO", false, {true, "", {}, {}, false, ""}},
      {"a damaged list file", false, " 5 \r\nuna\r\n", nullptr, "NO", false, {false, "?", {}, {}, true, ""}},
      {"sound rules by program", false, nullptr, "mai\tkeepass.exe\r\n", "NO", false, {false, "", {}, {}, true, ""}},
      {"a line of the program file not used", false, nullptr, "mai\tkeepass.exe\r\nforse\tx.exe\r\n", "NO", false,
       {false, "", {}, {}, true, "riga 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.ended_ = false;
    host.previousInstance_ = c.previous;
    host.icon_.refusal_ = c.iconRefused ? PlatformProblem(PlatformError{"Shell_NotifyIconA", 5}) : std::nullopt;
    std::filesystem::remove(folder / "Quellix.list");
    // Binary, so that "\r\n" reaches the file as written, with no translation of line ends.
    if (c.listFile) std::ofstream(folder / "Quellix.list", std::ios::binary) << c.listFile;
    std::filesystem::remove(folder / "Quellix.prog");
    if (c.programFile) std::ofstream(folder / "Quellix.prog", std::ios::binary) << c.programFile;
    SetSetting("Min", c.min);
    SetSetting("Mode", "Auto");
    Application app(services);
    RecordingView view(told, "view");
    view.Join(app);
    told.clear();
    const StartOutcome got = app.Start(panelWindow);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(got.anotherCopyRuns, c.expected.anotherCopyRuns);
    EXPECT_EQ(host.ended_, c.expected.anotherCopyRuns);
    EXPECT_EQ(got.listFileMessage.empty(), std::string(c.expected.listFileMessage).empty()) << got.listFileMessage;
    EXPECT_EQ(got.programFileMessage.empty(), c.expected.programFileMessage.empty()) << got.programFileMessage;
    // An empty expected text is found in any message, so it is the check above that tells whether
    // a message was due at all.
    EXPECT_NE(got.programFileMessage.find(c.expected.programFileMessage), std::string::npos) << got.programFileMessage;
    EXPECT_EQ(got.iconProblem, c.expected.iconProblem);
    EXPECT_EQ(got.panelShown, c.expected.panelShown);
    EXPECT_EQ(app.PanelShown(), c.expected.panelShown);
    // "Auto" is saved in every case, yet where another copy runs the mode stays Manual: that start
    // does not take the saved mode up.
    EXPECT_EQ(app.Mode(), c.previous ? ScanMode::Manual : ScanMode::Automatic);
  }
}

TEST_F(ApplicationTest, EveryViewHearsTheTopicsItJoinedUntilItLeaves) {
  Application app(services);
  app.Start(panelWindow);
  RecordingView a(told, "a"), b(told, "b");
  a.Join(app);
  b.Join(app);
  app.SetMode(ScanMode::Automatic);
  app.SetOnTop(true);
  // The first pass tells its count even though it is 0; the next one that finds nothing is silent.
  app.Pass();
  EXPECT_EQ(told, (std::vector<std::string>{"a: auto", "b: auto", "a: on top", "b: on top", "a: count 0",
                                            "b: count 0"}));
  b.Leave();
  told.clear();
  app.SetPanelShown(false);
  // The lists are replaced by their own contents, and the view is told all the same.
  app.Rules().ReplaceLists(app.Rules().Lists().Contents());
  EXPECT_EQ(told, (std::vector<std::string>{"a: hidden", "a: lists"}));
  // A pass that finds nothing new tells no view; one that asks a window to close tells the
  // count, then the records, once each, however many windows it asked.
  told.clear();
  app.Pass();
  EXPECT_TRUE(told.empty());
  desktop.AddWindow(SimWindow("uno"));
  desktop.AddWindow(SimWindow("uno").Refuses());
  app.Rules().ReplaceLists({{{"uno"}, {"w"}, {"p"}, {"mai"}}});
  told.clear();
  app.Pass();
  EXPECT_EQ(told, (std::vector<std::string>{"a: count 2", "a: records"}));
  // The refused window is asked again: its record rises, and the count with it.
  told.clear();
  app.Pass();
  EXPECT_EQ(told, (std::vector<std::string>{"a: count 3", "a: records"}));
  a.Leave();
  told.clear();
  // A real change, from Automatic to Manual, so the silence comes from leaving and not from there
  // being nothing to tell.
  app.SetMode(ScanMode::Manual);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(app.Topics().ProgramEnding().Count(), 0u);
  // Always-on-top is the panel's window, given at the start.
  ASSERT_FALSE(desktop.Log().empty());
  // SetOnTop came before any window was asked to close, so its request is the first in the log.
  EXPECT_EQ(desktop.Log().front().kind, SimDesktop::Request::Kind::TopMost);
  EXPECT_EQ(desktop.Log().front().window, panelWindow);
}

TEST_F(ApplicationTest, EveryWayOutSavesOnceAndClosesTheNewestViewFirst) {
  struct Case {
    ExitWay way;
    bool iconAtOnce;  // gone before the settings are saved
    // Whether the exit also ends the host's program: the panel command and the close request do,
    // the other three leave host.ended_ false.
    bool ended;
  } cases[] = {{ExitWay::PanelCommand, true, true},
               {ExitWay::CloseRequest, true, true},
               {ExitWay::TrayMenu, true, false},
               {ExitWay::SessionEnd, false, false},
               {ExitWay::PanelUnloaded, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.way));
    host.ended_ = false;
    host.icon_.requests_.clear();
    // Without this, the "Min" that one case saved would satisfy the check of the next, and would
    // start its panel hidden.
    host.settings_.Clear();
    told.clear();
    Application app(services);
    app.Start(panelWindow);
    // The panel joins first and the options second, so the ending must reach them in the opposite
    // order, unlike the other topics, which go in the order of joining.
    RecordingView panel(told, "panel"), options(told, "options");
    panel.Join(app);
    options.Join(app);
    // A view that closes leaves, and asks to exit again, as the panel's unload does.
    options.onEnding = [&] { options.Leave(); };
    // This exit comes while the first is still telling its views; it must not tell them again or
    // remove the icon twice.
    panel.onEnding = [&] { app.Exit(ExitWay::PanelUnloaded); };
    // The hidden panel is what the exit saves as "Min" = "SI".
    app.SetPanelShown(false);
    told.clear();
    if (c.way == ExitWay::SessionEnd)
      host.FireEndSession();
    else
      app.Exit(c.way);
    app.Exit(ExitWay::TrayMenu);  // a second way out changes nothing
    EXPECT_EQ(told, (std::vector<std::string>{"options: ending", "panel: ending"}));
    ASSERT_EQ(host.icon_.requests_.size(), 2u);  // added, and removed once
    EXPECT_EQ(host.icon_.requests_.back().asked, HeadlessNotifyIcon::Asked::Remove);
    // Where iconAtOnce is false, the icon is still shown when the claim is released and is removed
    // only afterwards.
    EXPECT_EQ(host.iconShownAtClaimRelease_, !c.iconAtOnce);
    EXPECT_EQ(host.ended_, c.ended);
    ASSERT_TRUE(host.settings_.Find("Settings", "Min"));
    EXPECT_EQ(*host.settings_.Find("Settings", "Min"), "SI");
    EXPECT_TRUE(app.Ending());
  }
}

}  // namespace
}  // namespace quellix
