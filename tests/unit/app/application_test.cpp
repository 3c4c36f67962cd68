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

namespace quellix {
namespace {

// A view that writes down what it is told, and may act on it.
class RecordingView final : public ApplicationFollower {
 public:
  RecordingView(std::vector<std::string>& told, std::string name) : told_(told), name_(std::move(name)) {}
  void CountChanged(KillCount count, const std::string&) override { Say("count " + std::to_string(count)); }
  void ModeChanged(ScanMode mode) override { Say(mode == ScanMode::Automatic ? "auto" : "manual"); }
  void OnTopChanged(bool onTop) override { Say(onTop ? "on top" : "not on top"); }
  void PanelShownChanged(bool shown) override { Say(shown ? "shown" : "hidden"); }
  void ListsReplaced() override { Say("lists"); }
  void ProgramEnding() override {
    Say("ending");
    if (onEnding) onEnding();
  }
  std::function<void()> onEnding;

 private:
  void Say(const std::string& what) { told_.push_back(name_ + ": " + what); }
  std::vector<std::string>& told_;
  std::string name_;
};

// The application alone, with no window: what it does, and what its views hear.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    folder = std::filesystem::temp_directory_path() /
             ("quellix-application-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
  AppServices services{host, toolkit, desktop, ansi, files, clock, systemText};
  std::filesystem::path folder;
  std::vector<std::string> told;
  const WindowHandle panelWindow{0x4242};
};

TEST_F(ApplicationTest, TheStartComesBackAsAValueAndTellsNoView) {
  struct Case {
    const char* name;
    bool previous;
    const char* listFile;  // null: none
    const char* min;
    bool iconRefused;
    StartOutcome expected;
  } cases[] = {
      {"first start", false, nullptr, "NO", false, {false, "", {}, {}, true}},
      {"kept hidden", false, nullptr, "SI", false, {false, "", {}, {}, false}},
      {"hidden, but no icon", false, nullptr, "SI", true, {false, "", {}, PlatformError{"Shell_NotifyIconA", 5}, true}},
      {"another copy runs", true, nullptr, "NO", false, {true, "", {}, {}, false}},
      {"a damaged list file", false, " 5 \r\nuna\r\n", "NO", false, {false, "?", {}, {}, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.ended_ = false;
    host.previousInstance_ = c.previous;
    host.iconRefusal_ = c.iconRefused ? PlatformProblem(PlatformError{"Shell_NotifyIconA", 5}) : std::nullopt;
    std::filesystem::remove(folder / "Quellix.list");
    if (c.listFile) std::ofstream(folder / "Quellix.list", std::ios::binary) << c.listFile;
    SetSetting("Min", c.min);
    SetSetting("Mode", "Auto");
    Application app(services);
    RecordingView view(told, "view");
    const auto following = app.Follow(view);
    told.clear();
    const StartOutcome got = app.Start(panelWindow);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(got.anotherCopyRuns, c.expected.anotherCopyRuns);
    EXPECT_EQ(host.ended_, c.expected.anotherCopyRuns);
    EXPECT_EQ(got.listFileMessage.empty(), std::string(c.expected.listFileMessage).empty()) << got.listFileMessage;
    EXPECT_EQ(got.iconProblem, c.expected.iconProblem);
    EXPECT_EQ(got.panelShown, c.expected.panelShown);
    EXPECT_EQ(app.PanelShown(), c.expected.panelShown);
    EXPECT_EQ(app.Mode(), c.previous ? ScanMode::Manual : ScanMode::Automatic);
  }
}

TEST_F(ApplicationTest, EveryViewThatFollowsHearsEachChangeUntilItLeaves) {
  Application app(services);
  app.Start(panelWindow);
  RecordingView a(told, "a"), b(told, "b");
  {
    const auto followA = app.Follow(a);
    {
      const auto followB = app.Follow(b);
      app.SetMode(ScanMode::Automatic);
      app.SetOnTop(true);
      app.Pass();
      EXPECT_EQ(told, (std::vector<std::string>{"a: auto", "b: auto", "a: on top", "b: on top", "a: count 0",
                                                "b: count 0"}));
    }
    told.clear();
    app.SetPanelShown(false);
    app.ReplaceLists(app.Lists().Contents());
    EXPECT_EQ(told, (std::vector<std::string>{"a: hidden", "a: lists"}));
  }
  told.clear();
  app.SetMode(ScanMode::Manual);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(app.FollowerCount(), 0u);
  // Always-on-top is the panel's window, given at the start.
  ASSERT_FALSE(desktop.Log().empty());
  EXPECT_EQ(desktop.Log().front().kind, SimDesktop::Request::Kind::TopMost);
  EXPECT_EQ(desktop.Log().front().window, panelWindow);
}

TEST_F(ApplicationTest, EveryWayOutSavesOnceAndClosesTheNewestViewFirst) {
  struct Case {
    ExitWay way;
    int iconDeletes;
    bool ended;
  } cases[] = {{ExitWay::PanelCommand, 2, true},
               {ExitWay::CloseRequest, 2, true},
               {ExitWay::TrayMenu, 2, false},
               {ExitWay::SessionEnd, 1, false},
               {ExitWay::PanelUnloaded, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.way));
    host.ended_ = false;
    host.iconRequests_.clear();
    host.settings_.Clear();
    told.clear();
    Application app(services);
    app.Start(panelWindow);
    RecordingView panel(told, "panel"), options(told, "options");
    const auto followPanel = app.Follow(panel);
    auto followOptions = std::make_unique<Following>(app.Follow(options));
    // A view that closes leaves, and asks to exit again, as the panel's unload does.
    options.onEnding = [&] { followOptions.reset(); };
    panel.onEnding = [&] { app.Exit(ExitWay::PanelUnloaded); };
    app.SetPanelShown(false);
    told.clear();
    if (c.way == ExitWay::SessionEnd)
      host.FireEndSession();
    else
      app.Exit(c.way);
    app.Exit(ExitWay::TrayMenu);  // a second way out changes nothing
    EXPECT_EQ(told, (std::vector<std::string>{"options: ending", "panel: ending"}));
    EXPECT_EQ(static_cast<int>(host.iconRequests_.size()) - 1, c.iconDeletes);
    EXPECT_EQ(host.ended_, c.ended);
    ASSERT_TRUE(host.settings_.Find("Settings", "Min"));
    EXPECT_EQ(*host.settings_.Find("Settings", "Min"), "SI");
    EXPECT_TRUE(app.Ending());
  }
}

}  // namespace
}  // namespace quellix
