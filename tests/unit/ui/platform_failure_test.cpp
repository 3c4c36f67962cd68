// What the program does when a native call fails: it goes on in a way it states, or, where
// it cannot run, it says so and ends without touching the user's settings or lists.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "platform/sim/sim_window_events.hpp"

namespace quellix {
namespace {

using PlatformFailureTest = AppFixture;

TEST_F(PlatformFailureTest, APanelWithoutAWindowTellsTheUserAndEndsTouchingNothing) {
  toolkit.FailFormsNamed("frmMain", {"CreateWindowExW", 1400});
  PutList(" 0 \r\nvoce\r\n 0 \r\nx\r\n 0 \r\nx\r\n 0 \r\nx\r\n");
  const std::string before = GetList();
  SetSetting("Mode", "Auto");
  app = std::make_unique<Application>(services);
  panel = std::make_unique<FrmMain>(*app, toolkit);
  EXPECT_FALSE(panel->Start());
  EXPECT_TRUE(host.ended_);
  ASSERT_EQ(toolkit.messages_.size(), 1u);
  EXPECT_EQ(toolkit.messages_[0], PanelWindowMessage({"CreateWindowExW", 1400}));
  EXPECT_NE(toolkit.messages_[0].find("CreateWindowExW, errore 1400"), std::string::npos);
  EXPECT_TRUE(host.iconRequests_.empty());
  EXPECT_FALSE(host.settingsAtClaimRelease_.has_value());  // no exit sequence ran
  EXPECT_EQ(GetList(), before);
  EXPECT_EQ(Setting("Mode"), "Auto");
  EXPECT_EQ(Setting("Min"), "<absent>");
  EXPECT_EQ(app->Topics().ProgramEnding().Count(), 0u);
  EXPECT_EQ(host.RunMessageLoop(), 0);  // nothing left to run
}

TEST_F(PlatformFailureTest, AWindowThatWillNotOpenIsReportedAndTheProgramGoesOn) {
  struct Case {
    const char* form;
    Command command;
    const char* name;
  } cases[] = {{"frmOptions", Command::Options, "Opzioni"}, {"frmAbout", Command::About, "About"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    toolkit.messages_.clear();
    toolkit.FailFormsNamed(c.form, {"CreateWindowExW", 8});
    auto& p = Start();
    p.Cmd_Click(c.command);
    EXPECT_EQ(toolkit.messages_, std::vector<std::string>{WindowNotOpenedMessage(c.name, {"CreateWindowExW", 8})});
    EXPECT_EQ(p.Options(), nullptr);
    EXPECT_EQ(p.About(), nullptr);
    EXPECT_EQ(app->Topics().ProgramEnding().Count(), 1u);  // the panel alone
    p.mn_kill();
    EXPECT_EQ(p.status().Caption(), "Chiuse 0 finestre moleste.");
    EXPECT_TRUE(p.Loaded());
    Forget();
  }
}

TEST_F(PlatformFailureTest, ATimerThatWillNotStartIsSaidOnceForEachSwitchToAutomaticMode) {
  SetSetting("Mode", "Auto");
  toolkit.FailTimers(PlatformError{"SetTimer", 1816});
  auto& p = Start();
  const auto said = TimerProblemMessage({"SetTimer", 1816});
  EXPECT_EQ(toolkit.messages_, std::vector<std::string>{said});
  EXPECT_EQ(p.App().Mode(), ScanMode::Automatic);  // the window events still work
  EXPECT_TRUE(p.Visible());
  p.Cmd_Click(Command::Manual);
  EXPECT_EQ(toolkit.messages_.size(), 1u);
  toolkit.FailTimers(std::nullopt);
  p.Cmd_Click(Command::Auto);
  EXPECT_EQ(toolkit.messages_.size(), 1u);
  EXPECT_TRUE(toolkit.TimerScheduled(p.App().autokill()));
  p.Cmd_Click(Command::Manual);
  toolkit.FailTimers(PlatformError{"SetTimer", 1816});
  p.NativeKeyUp('A', kAltKey);
  EXPECT_EQ(toolkit.messages_, (std::vector<std::string>{said, said}));
}

TEST_F(PlatformFailureTest, WithoutWindowEventsAutomaticModeRunsOnTheTimerAlone) {
  SimWindowEvents failing(desktop, true, true);
  services.windowEvents = &failing;
  auto& p = Start();
  p.Cmd_Click(Command::Auto);
  EXPECT_FALSE(p.App().Instant().Listening());
  EXPECT_TRUE(toolkit.messages_.empty());  // nothing to tell: the passes go on
  const auto popup = desktop.AddWindow(SimWindow("Hai vinto un premio!"));
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 0u);
  toolkit.AdvanceClock(500);
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 1u);
  Forget();
}

}  // namespace
}  // namespace quellix
