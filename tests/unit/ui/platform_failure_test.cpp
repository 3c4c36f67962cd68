// What the program does when a native call fails: it goes on in a way it states, or, where
// it cannot run, it says so and ends without touching the user's settings or lists. Every
// message quotes the call in the system's words, and the trace, when asked for, keeps a
// line for each failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/settings_keys.hpp"
#include "app/trace_switch.hpp"
#include "app_fixture.hpp"
#include "engine/close_log.hpp"
#include "engine/diagnostic_trace.hpp"
#include "platform/sim/sim_window_events.hpp"

namespace quellix {
namespace {

// The program wired as Quellix.exe wires it: the trace on files of its own, written when
// the setting asks for it, and handed to every service, which writes its own failures.
class PlatformFailureTest : public AppFixture {
 protected:
  ~PlatformFailureTest() override { Forget(); }

  FrmMain& StartWired() {
    Forget();
    trace_.emplace(traceFiles_, clock, systemText);
    if (TraceAsked("", host.Settings())) trace_->WriteTo(TracePath());
    HandTrace(*trace_);
    app = std::make_unique<Application>(services);
    panel = std::make_unique<FrmMain>(*app, toolkit);
    panel->Start();
    return *panel;
  }
  void Forget() {
    AppFixture::Forget();
    HandTrace(NoTrace());
    trace_.reset();
  }
  void HandTrace(FailureTrace& trace) {
    toolkit.TraceTo(trace);
    host.TraceTo(trace);
    files.TraceTo(trace);
    failingEvents_.TraceTo(trace);
  }

  std::string TracePath() const { return (folder / kTraceFileName).string(); }
  std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    const std::string text = files.ReadWholeFile(TracePath()).bytes;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }
  // The trace's line for a failed call, at the clock's moment.
  std::string CallLine(const std::string& call, const std::string& about) {
    return LogTimeText(clock.Now()) + "\tchiamata non riuscita\t" + call + "\t" + about;
  }

  // Window events that will not start, for a test to hand the program.
  SimWindowEvents failingEvents_{desktop, true, true};
  StdFileStore traceFiles_;
  std::optional<DiagnosticTrace> trace_;
};

TEST_F(PlatformFailureTest, APanelWithoutAWindowTellsTheUserAndEndsTouchingNothing) {
  toolkit.FailFormsNamed("frmMain", {"CreateWindowExW", 1400});
  PutList(" 0 \r\nvoce\r\n 0 \r\nx\r\n 0 \r\nx\r\n 0 \r\nx\r\n");
  const std::string before = GetList();
  SetSetting("Mode", "Auto");
  auto& p = StartWired();
  EXPECT_FALSE(p.Loaded());
  EXPECT_TRUE(host.ended_);
  ASSERT_EQ(toolkit.messages_.size(), 1u);
  EXPECT_EQ(toolkit.messages_[0],
            "Quellix non può partire: Windows non ha creato la finestra del pannello di controllo. "
            "(CreateWindowExW: Invalid window handle. Errore 1400.) Le impostazioni e le liste non sono state "
            "toccate.");
  EXPECT_TRUE(host.icon_.requests_.empty());
  EXPECT_FALSE(host.settingsAtClaimRelease_.has_value());  // no exit sequence ran
  EXPECT_EQ(GetList(), before);
  EXPECT_EQ(Setting("Mode"), "Auto");
  EXPECT_EQ(Setting("Min"), "<absent>");
  EXPECT_EQ(app->Topics().ProgramEnding().Count(), 0u);
  EXPECT_EQ(host.RunMessageLoop(), 0);  // nothing left to run
  EXPECT_FALSE(files.FileSize(TracePath()));  // the trace was not asked for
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
    auto& p = StartWired();
    p.Cmd_Click(c.command);
    EXPECT_EQ(toolkit.messages_,
              std::vector<std::string>{WindowNotOpenedMessage(c.name, {"CreateWindowExW", 8}, systemText)});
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
  Timers().FailTimers(PlatformError{"SetTimer", 1816});
  auto& p = StartWired();
  const auto said = TimerProblemMessage({"SetTimer", 1816}, systemText);
  EXPECT_EQ(toolkit.messages_, std::vector<std::string>{said});
  EXPECT_EQ(p.App().Mode(), ScanMode::Automatic);  // the window events still work
  EXPECT_TRUE(p.Visible());
  p.Cmd_Click(Command::Manual);
  EXPECT_EQ(toolkit.messages_.size(), 1u);
  Timers().FailTimers(std::nullopt);
  p.Cmd_Click(Command::Auto);
  EXPECT_EQ(toolkit.messages_.size(), 1u);
  EXPECT_TRUE(Timers().TimerScheduled(p.App().autokill()));
  p.Cmd_Click(Command::Manual);
  Timers().FailTimers(PlatformError{"SetTimer", 1816});
  p.NativeKeyUp('A', kAltKey);
  EXPECT_EQ(toolkit.messages_, (std::vector<std::string>{said, said}));
}

TEST_F(PlatformFailureTest, WithoutWindowEventsAutomaticModeRunsOnTheTimerAlone) {
  services.windowEvents = &failingEvents_;
  auto& p = StartWired();
  p.Cmd_Click(Command::Auto);
  EXPECT_FALSE(p.App().Instant().Listening());
  EXPECT_TRUE(toolkit.messages_.empty());  // nothing to tell: the passes go on
  const auto popup = desktop.AddWindow(SimWindow("Hai vinto un premio!"));
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 0u);
  Timers().AdvanceClock(500);
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 1u);
  Forget();  // before the events go
}

TEST(TraceAsked, ByTheCommandLinesFlagOrTheSetting) {
  struct Case {
    const char* commandLine;
    const char* setting;  // null: none
    bool asked;
  } cases[] = {
      {"", nullptr, false},          {"/trace", nullptr, true}, {"/TRACE", nullptr, true},
      {"a /Trace b", nullptr, true}, {"/tracex", nullptr, false}, {"", "1", true},
      {"", "0", false},              {"", "SI", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.commandLine) + " | " + (c.setting ? c.setting : "<absent>"));
    MemorySettings settings;
    if (c.setting) settings.Save(kSettingsSection, kTraceKey, c.setting);
    EXPECT_EQ(TraceAsked(c.commandLine, settings), c.asked);
  }
}

// Each way a native call can fail, made to fail: what the user reads quotes the call in
// the system's words, and the trace, on, holds the call's line; off, there is no trace.
TEST_F(PlatformFailureTest, EachFailureIsSaidInTheSystemsWordsAndTraced) {
  struct Path {
    const char* name;
    std::function<void()> arrange;  // before the start
    std::function<std::string(FrmMain&)> said;  // what the user reads of it, after the start
    std::string note;   // the system's words in that message; empty where nothing is said
    std::string call;   // the trace's line
    std::string about;
  };
  const std::string list = ListPath(), log = (folder / kCloseLogFileName).string();
  const Path paths[] = {
      {"panel", [&] { toolkit.FailFormsNamed("frmMain", {"CreateWindowExW", 1400}); },
       [&](FrmMain&) { return toolkit.messages_.empty() ? "" : toolkit.messages_[0]; },
       "(CreateWindowExW: Invalid window handle. Errore 1400.)", "CreateWindowExW: Invalid window handle. Errore 1400.",
       "frmMain"},
      {"options", [&] { toolkit.FailFormsNamed("frmOptions", {"CreateWindowExW", 8}); },
       [&](FrmMain& p) {
         p.Cmd_Click(Command::Options);
         return toolkit.messages_.empty() ? "" : toolkit.messages_[0];
       },
       "(CreateWindowExW: Not enough memory resources are available to process this command. Errore 8.)",
       "CreateWindowExW: Not enough memory resources are available to process this command. Errore 8.",
       "frmOptions"},
      {"timer",
       [&] {
         SetSetting("Mode", "Auto");
         Timers().FailTimers(PlatformError{"SetTimer", 1816});
       },
       [&](FrmMain&) { return toolkit.messages_.empty() ? "" : toolkit.messages_[0]; },
       "(SetTimer: Not enough quota is available to process this command. Errore 1816.)",
       "SetTimer: Not enough quota is available to process this command. Errore 1816.", "timer"},
      {"window events", [&] { services.windowEvents = &failingEvents_; },
       [&](FrmMain& p) {
         p.Cmd_Click(Command::Auto);
         return std::string();
       },
       "", "SetWinEventHook: This function is not supported on this system. Errore 120.", "eventi delle finestre"},
      {"icon", [&] { host.icon_.refusal_ = PlatformError{"Shell_NotifyIconA", 1460}; },
       [&](FrmMain&) { return std::string(); }, "",
       "Shell_NotifyIconA: This operation returned because the timeout period expired. Errore 1460.",
       "icona di notifica"},
      // A folder where the file should be: it opens, but reads as nothing.
      {"list file", [&] { std::filesystem::create_directory(list); },
       [&](FrmMain&) { return toolkit.messages_.empty() ? "" : toolkit.messages_[0]; },
       "(fread: Access is denied. Errore 5.)", "fread: Access is denied. Errore 5.", list},
      {"log file", [&] { std::filesystem::create_directory(log); },
       [&](FrmMain& p) {
         desktop.AddWindow(SimWindow("Hai vinto un premio!"));  // it goes: its line is written
         p.mn_kill();
         return p.App().History().LogProblem();
       },
       "(fopen: Access is denied. Errore 5.)", "fopen: Access is denied. Errore 5.", log},
  };
  for (const bool traceOn : {true, false}) {
    for (const auto& path : paths) {
      SCOPED_TRACE(std::string(path.name) + (traceOn ? ", trace on" : ", trace off"));
      Forget();
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      toolkit.messages_.clear();
      host.settings_ = {};
      if (traceOn) SetSetting(kTraceKey, kTraceOn);
      path.arrange();
      FrmMain& p = StartWired();
      const std::string said = path.said(p);
      if (path.note.empty())
        EXPECT_TRUE(toolkit.messages_.empty());
      else
        EXPECT_NE(said.find(path.note), std::string::npos) << said;
      const auto lines = TraceLines();
      if (traceOn)
        EXPECT_NE(std::find(lines.begin(), lines.end(), CallLine(path.call, path.about)), lines.end())
            << ::testing::PrintToString(lines);
      else
        EXPECT_FALSE(files.FileSize(TracePath()));
      // Undone for the next path.
      Forget();
      toolkit.StopFailingForms();
      Timers().FailTimers(std::nullopt);
      services.windowEvents = nullptr;
      host.icon_.refusal_.reset();
    }
  }
}

// An answer that the program expects is no failure: a first start finds no list file (and
// writes one) and no program file, a later one no program file, and the trace, on, stays
// empty through a pass and the exit, the icon's removal among it.
TEST_F(PlatformFailureTest, FilesThatAreNotThereYetWriteNothingToTheTrace) {
  for (const bool listThere : {false, true}) {
    SCOPED_TRACE(listThere ? "the list file there" : "a first start");
    Forget();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (listThere) PutList(std::string(kDefaultListFileBytes));
    host.settings_ = {};
    SetSetting(kTraceKey, kTraceOn);
    FrmMain& p = StartWired();
    EXPECT_TRUE(toolkit.messages_.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / kProgramFileName));
    p.mn_kill();
    p.Cmd_Click(Command::Exit);
    EXPECT_FALSE(p.Loaded());
    EXPECT_EQ(TraceLines(), std::vector<std::string>{});
    EXPECT_FALSE(files.FileSize(TracePath()));
  }
}

}  // namespace
}  // namespace quellix
