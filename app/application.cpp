#include "app/application.hpp"

#include <algorithm>
#include <utility>

#include "app/frequency.hpp"
#include "app/settings_keys.hpp"
#include "engine/text_convert.hpp"
#include "platform/settings_store.hpp"

namespace quellix {

std::string TimerProblemMessage(const PlatformError& error, const SystemText& system) {
  return "Windows non ha avviato il timer della modalità automatica. " + FailedCallNote(error, system) +
         " Le finestre già aperte non vengono cercate da sole; usa \"Trova e uccidi\".";
}

Application::Application(AppServices& services)
    : services_(services),
      programs_(services.desktop),
      texts_(services.desktop, services.ansi),
      rules_(services.files, services.ansi, services.systemText, programs_,
             services.host.ProgramFilePath(kListFileName), services.host.ProgramFilePath(kProgramFileName), &texts_),
      history_(services.files, services.host.ProgramFilePath(kCloseLogFileName), services.ansi, services.systemText,
               services.clock, services.host.Settings()),
      views_(services),
      requests_(services.desktop),
      fates_(services.timers),
      traybar_(services.host.Icon()),
      autokill_(services.timers),
      instant_(services.timers, services.desktop, services.windowEvents, rules_.InForce(), killCount_,
               [this] { return autokill_.Interval(); }, history_.Recorder(), requests_) {
  autokill_.SetInterval(kDefaultInterval);
  autokill_.onTick = [this] { Pass(); };
  instant_.onClosed = [this] {
    TellRequests();
    WatchFates();
  };
  fates_.SetInterval(kFateLookMs);
  fates_.onTick = [this] {
    requests_.ForgetWindowsGone(&history_.Recorder());
    WatchFates();
  };
  // A new taskbar holds no icons; once the program has let its icon go, it stays gone.
  services_.host.SetTaskbarCreatedHandler([this] {
    if (iconWanted_) traybar_.TrayReAdd();
  });
  services_.host.SetEndSessionHandler([this] { Exit(ExitWay::SessionEnd); });
}

Application::~Application() {
  services_.host.SetTaskbarCreatedHandler(nullptr);
  services_.host.SetEndSessionHandler(nullptr);
}

StartOutcome Application::Start(WindowHandle panelWindow) {
  auto& host = services_.host;
  StartOutcome outcome;
  if (host.PreviousInstance()) {
    panelShown_ = false;  // this copy shows nothing and saves nothing
    host.EndProgram();
    outcome.anotherCopyRuns = true;
    outcome.panelShown = false;
    return outcome;
  }
  panelWindow_ = panelWindow;
  RulesAtStart read = rules_.ReadAtStart();
  outcome.listFileMessage = std::move(read.listFileMessage);
  outcome.programFileMessage = std::move(read.programFileMessage);
  auto& settings = host.Settings();
  history_.ReadSetting();
  autokill_.SetInterval(IntervalAtStart(settings.Get(kSettingsSection, kIntervalKey, "500")));
  outcome.iconProblem = traybar_.TrayAdd(kTrayTip, panelWindow_);
  iconWanted_ = true;
  // No view is told: the panel shows the state it finds when the start returns.
  outcome.timerProblem = ApplyMode(settings.Get(kSettingsSection, kModeKey, kModeManual) == kModeAuto
                                       ? ScanMode::Automatic
                                       : ScanMode::Manual);
  if (settings.Get(kSettingsSection, kOnTopKey, kNo) == kYes) ApplyOnTop(true);
  // Without its icon, a hidden panel could not be reached again: it shows all the same.
  panelShown_ = !(settings.Get(kSettingsSection, kMinKey, kNo) == kYes && !outcome.iconProblem);
  outcome.panelShown = panelShown_;
  return outcome;
}

void Application::AbandonStart() { services_.host.EndProgram(); }

void Application::TellRequests() {
  // A waiting pass that found nothing new tells no view.
  if (toldCount_ != killCount_) {
    toldCount_ = killCount_;
    topics_.count_.Tell(killCount_, StatusText(killCount_));
  }
  history_.TellRecordsMade();
}

void Application::Pass() {
  PassContext context{services_.desktop, rules_.InForce(), passTitles_, killCount_, &history_.Recorder(), &requests_};
  RunPass(context);
  TellRequests();
  WatchFates();
}

void Application::WatchFates() { fates_.SetEnabled(!ending_ && requests_.AwaitingFate()); }

PlatformProblem Application::SetMode(ScanMode mode) {
  PlatformProblem problem = ApplyMode(mode);
  topics_.mode_.Tell(mode);
  return problem;
}

PlatformProblem Application::ApplyMode(ScanMode mode) {
  mode_ = mode;
  autokill_.SetEnabled(mode == ScanMode::Automatic);
  // Where the platform gives no window events, the timer's passes work alone.
  if (mode == ScanMode::Automatic)
    instant_.Start();
  else
    instant_.Stop();
  return autokill_.Problem();
}

bool Application::ApplyFrequency(std::string_view frequencyText) {
  const auto interval = IntervalForFrequency(frequencyText);
  if (!interval) return false;
  autokill_.SetInterval(*interval);
  services_.host.Settings().Save(kSettingsSection, kIntervalKey, IntegerText(*interval));
  return true;
}

void Application::ApplyOnTop(bool onTop) {
  onTop_ = onTop;
  services_.desktop.SetTopMost(panelWindow_, onTop);
}

void Application::SetOnTop(bool onTop) {
  ApplyOnTop(onTop);
  topics_.onTop_.Tell(onTop);
}

void Application::SetPanelShown(bool shown) {
  panelShown_ = shown;
  topics_.panelShown_.Tell(shown);
}

void Application::SaveSettings() {
  auto& settings = services_.host.Settings();
  settings.Save(kSettingsSection, kModeKey, mode_ == ScanMode::Automatic ? kModeAuto : kModeManual);
  settings.Save(kSettingsSection, kOnTopKey, onTop_ ? kYes : kNo);
  settings.Save(kSettingsSection, kMinKey, panelShown_ ? kNo : kYes);
}

void Application::RemoveIcon() {
  iconWanted_ = false;
  traybar_.TrayDelete();
}

void Application::Exit(ExitWay way) {
  if (ending_) return;  // the panel's unload, run by the sequence, comes back here
  ending_ = true;
  const ExitSteps steps = StepsOf(way);
  if (steps.iconAtOnce) RemoveIcon();
  instant_.Stop();
  fates_.SetEnabled(false);
  // The windows whose fate is not known yet have their lines in the log as they stand.
  history_.Recorder().WritePendingLines();
  SaveSettings();
  // The windows take a while to go (seconds under Wine); a copy started meanwhile must
  // run, and it finds the settings saved.
  services_.host.ReleaseInstanceClaim();
  RemoveIcon();
  topics_.ending_.TellNewestFirst();
  if (steps.endAtOnce) services_.host.EndProgram();
}

}  // namespace quellix
